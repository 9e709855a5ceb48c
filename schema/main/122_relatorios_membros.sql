-- The member lists by congregation and by department: their orders, and the code each selects by
-- compared as a number, in the form the selection formulas write.
CREATE INDEX membros_igreja_nome ON membros (IGREJA, nome);
CREATE INDEX membros_codcong_numero ON membros ((CAST(codcong AS NUMERIC) + 0));
CREATE INDEX membros_coddepto_nome ON membros (coddepto, nome);
CREATE INDEX membros_coddepto_numero ON membros ((CAST(coddepto AS NUMERIC) + 0));

-- The congregation's code of the ledger reports in the same form (the index it replaces carried
-- no collation, which the formulas' comparison does, so it served none).
DROP INDEX lanc_codcon_numero;
CREATE INDEX lanc_codcon_numero ON Lanc ((CAST(codcon AS NUMERIC) + 0), datalanc);

-- The balance sheets select a period of payment dates, which the formulas compare as they stand.
CREATE INDEX pagar_pagamento ON pagar (pagamento);
