-- Congregation monthly ledger: one row per monthly report a congregation hands in.

-- NumLanc is the report's number; numlanc2 and numlanctxt are its text, kept by the table itself so
-- that a report is found by them whoever wrote the row. datalanc is an ISO date; the amounts are the
-- texts the boxes show ("1.000,00", a negative "(150,00)"); codcon and codcontxt the congregation's
-- cod2. REFERENTE2 (code followed by the month) may repeat: a duplicate report can be saved.
CREATE TABLE Lanc (
    NumLanc      INTEGER PRIMARY KEY,
    numlanc2     TEXT GENERATED ALWAYS AS (CAST(NumLanc AS TEXT)) STORED,
    numlanctxt   TEXT GENERATED ALWAYS AS (CAST(NumLanc AS TEXT)) STORED,
    codcon       TEXT COLLATE PTBR,
    codcontxt    TEXT COLLATE PTBR,
    cong         TEXT COLLATE PTBR,
    datalanc     TEXT,
    referente    TEXT,
    ano          TEXT,
    entrada      TEXT,
    saida        TEXT,
    retiro       TEXT,
    apropriacao  TEXT,
    sede         TEXT,
    saldo        TEXT,
    setor        TEXT,
    SETORNOME    TEXT COLLATE PTBR,
    usuario      TEXT COLLATE PTBR,
    FORMA        TEXT COLLATE PTBR,
    formacod     TEXT,
    banco        TEXT COLLATE PTBR,
    chequen      TEXT,
    portador     TEXT COLLATE PTBR,
    dtcheque     TEXT,
    din          TEXT,
    cheque       TEXT,
    pre          TEXT,
    vales        TEXT,
    dep          TEXT,
    conta        TEXT,
    contacod     TEXT,
    nomeconta    TEXT COLLATE PTBR,
    desc1        TEXT COLLATE PTBR,
    desc2        TEXT COLLATE PTBR,
    media        TEXT,
    REFERENTE2   TEXT COLLATE PTBR,
    pag          TEXT
) STRICT;
CREATE INDEX lanc_codcontxt ON Lanc (codcontxt, datalanc);
CREATE INDEX lanc_referente2 ON Lanc (REFERENTE2);
CREATE INDEX lanc_datalanc ON Lanc (datalanc);
CREATE INDEX lanc_numlanc2 ON Lanc (numlanc2);
CREATE INDEX lanc_numlanctxt ON Lanc (numlanctxt);
-- The reports' selections: a period compares the entry date as a date (a text that is no date
-- takes no part, as the selection formulas write it), a congregation its code as a number; the
-- reports by congregation read in name order.
CREATE INDEX lanc_data ON Lanc ((CASE WHEN datalanc GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN datalanc END));
CREATE INDEX lanc_codcon_numero ON Lanc (CAST(codcon AS NUMERIC), datalanc);
CREATE INDEX lanc_cong ON Lanc (cong, datalanc);

-- The reports with the months the monthly summaries group on: the month referred to as a number
-- (YYYYMM) and as text "YYYY/MM", and the month of the entry date "YYYY/MM".
CREATE VIEW LancMeses AS
SELECT NumLanc, codcon, codcontxt, cong, datalanc, referente, ano, entrada, saida, retiro, apropriacao, sede,
       saldo, setor, SETORNOME,
       CAST(substr(referente, 4, 4) AS NUMERIC) * 100 + CAST(substr(referente, 1, 2) AS NUMERIC) AS mesnumero,
       substr(referente, 4, 4) || '/' || substr(referente, 1, 2) AS mesreferente,
       substr(datalanc, 1, 4) || '/' || substr(datalanc, 6, 2) AS mesdata
FROM Lanc;

-- The congregations in arrears: no report for the month before the current one (nor a later one),
-- with the last month they reported and that report's entry date (empty when they never did).
CREATE VIEW ematrasolanc AS
SELECT c.cod2 AS codigo, c.congregacao AS congregacao, c.setor AS setor, c.SETORNOME AS SETORNOME,
       (SELECT m.referente FROM LancMeses m WHERE m.codcontxt = c.cod2
         ORDER BY m.mesnumero DESC, m.datalanc DESC LIMIT 1) AS ultimomes,
       (SELECT m.datalanc FROM LancMeses m WHERE m.codcontxt = c.cod2
         ORDER BY m.mesnumero DESC, m.datalanc DESC LIMIT 1) AS datalanc
FROM congregacao c
WHERE NOT EXISTS (
    SELECT 1 FROM LancMeses m
    WHERE m.codcontxt = c.cod2
      AND m.mesnumero >= CASE WHEN CAST(strftime('%m', 'now') AS NUMERIC) = 1
                              THEN (CAST(strftime('%Y', 'now') AS NUMERIC) - 1) * 100 + 12
                              ELSE CAST(strftime('%Y', 'now') AS NUMERIC) * 100 + CAST(strftime('%m', 'now') AS NUMERIC) - 1
                         END);
