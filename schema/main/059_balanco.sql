-- The movements of pagar as the balance sheets read them. balanco is 0 on every row paid on a real
-- date and 1 on the rows not paid (payment date 01/01/1000) or without a payment date.
CREATE VIEW balanco AS
SELECT pagamento, pago, codcredorpg, Tipo, tipoID, conta, codtexto, descricao, credor, doc, valor,
       CASE WHEN pagamento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND pagamento <> '1000-01-01'
            THEN 0 ELSE 1 END AS balanco
FROM pagar;
-- The balance sheets select a period of payment dates, compared as dates.
CREATE INDEX pagar_pagamento_data ON pagar ((CASE WHEN pagamento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN pagamento END));
