-- The period of the cash reports, as the two date boxes last showed it; one row. mes is written
-- in the case the other tables declare it.
CREATE TABLE Periodo (
    PERIODOINICIAL TEXT,
    PERIODOFINAL   TEXT,
    PERIODO        TEXT,
    mes            TEXT
) STRICT;
INSERT INTO Periodo (PERIODOINICIAL, PERIODOFINAL, PERIODO, mes) VALUES ('', '', '', '');

-- The analytic ledger's lines: each line with its account's code and description as one text.
CREATE VIEW caixarazao AS
SELECT cod, data, codcong, conta, COALESCE(conta, '') || ' - ' || COALESCE(descricao2, '') AS contadescricao,
       historico, LABEL10, entrada, saida
FROM caixa;
