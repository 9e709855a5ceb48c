-- The vouchers get their number as a whole number, unique like the voucher's text number, and the
-- payee code, bank and cheque fields. Fields a voucher's insert does not write hold the empty text.
-- No screen wrote vouchers before this file, so rows are carried over as they stand.
DROP VIEW RecibosValeConsulta;
ALTER TABLE RecibosVale RENAME TO RecibosVale_antigo;

CREATE TABLE RecibosVale (
    Sistema          INTEGER,
    Ficha            TEXT COLLATE PTBR,
    nome             TEXT COLLATE PTBR,
    cic              TEXT COLLATE PTBR,
    rg               TEXT COLLATE PTBR,
    dia              TEXT COLLATE PTBR,
    mes              TEXT COLLATE PTBR,
    ano              TEXT COLLATE PTBR,
    Text1            TEXT COLLATE PTBR,
    Text2            TEXT COLLATE PTBR NOT NULL DEFAULT '',
    referente        TEXT COLLATE PTBR,
    tipo             TEXT COLLATE PTBR,
    TIPOID           TEXT COLLATE PTBR,
    tipoidtexto      TEXT COLLATE PTBR,
    COD              TEXT COLLATE PTBR,
    CODTEXTO         TEXT COLLATE PTBR,
    descricao2       TEXT COLLATE PTBR,
    FORMA            TEXT COLLATE PTBR NOT NULL DEFAULT '',
    formacod         TEXT COLLATE PTBR NOT NULL DEFAULT '',
    formacodtexto    TEXT COLLATE PTBR NOT NULL DEFAULT '',
    VENCIMENTO       TEXT COLLATE PTBR,
    vencimentodt     TEXT COLLATE PTBR,
    vencimentotexto  TEXT COLLATE PTBR,
    ficha2           TEXT COLLATE PTBR,
    fone             TEXT COLLATE PTBR,
    codcredorpg      TEXT COLLATE PTBR,
    banco            TEXT COLLATE PTBR NOT NULL DEFAULT '',
    AGENCIA          TEXT COLLATE PTBR NOT NULL DEFAULT '',
    conta            TEXT COLLATE PTBR,
    NcheQue          TEXT COLLATE PTBR NOT NULL DEFAULT ''
) STRICT;

INSERT INTO RecibosVale (Sistema, Ficha, nome, cic, rg, dia, mes, ano, Text1, Text2, referente, tipo, TIPOID,
                         tipoidtexto, COD, CODTEXTO, descricao2, FORMA, formacod, formacodtexto, VENCIMENTO,
                         vencimentodt, vencimentotexto, ficha2, fone)
SELECT CASE WHEN Sistema GLOB '[0-9]*' AND NOT Sistema GLOB '*[^0-9]*' AND length(Sistema) < 16
            THEN CAST(Sistema AS INTEGER) END,
       Ficha, nome, cic, rg, dia, mes, ano, Text1, COALESCE(Text2, ''), referente, tipo, TIPOID, tipoidtexto, COD,
       CODTEXTO, descricao2, COALESCE(FORMA, ''), COALESCE(formacod, ''), COALESCE(formacodtexto, ''), VENCIMENTO,
       vencimentodt, vencimentotexto, ficha2, fone
FROM RecibosVale_antigo ORDER BY rowid;
DROP TABLE RecibosVale_antigo;

CREATE UNIQUE INDEX recibosvale_sistema ON RecibosVale (Sistema);
CREATE UNIQUE INDEX recibosvale_ficha ON RecibosVale (Ficha);
CREATE INDEX recibosvale_nome ON RecibosVale (nome);

-- A payee's pending vouchers: no screen settles a voucher, so every voucher counts; an amount
-- that is not one counts as 0.
CREATE VIEW RecibosValeConsulta AS
SELECT nome, SUM(COALESCE(ptbr_num(Text1), 0)) AS SomaDetext1
FROM RecibosVale
GROUP BY nome;
