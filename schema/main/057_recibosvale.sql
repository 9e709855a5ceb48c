-- The vouchers: money handed to a payee before the receipt. Every field is text as typed.
CREATE TABLE RecibosVale (
    Sistema          TEXT COLLATE PTBR,
    Ficha            TEXT COLLATE PTBR,
    nome             TEXT COLLATE PTBR,
    cic              TEXT COLLATE PTBR,
    rg               TEXT COLLATE PTBR,
    dia              TEXT COLLATE PTBR,
    mes              TEXT COLLATE PTBR,
    ano              TEXT COLLATE PTBR,
    Text1            TEXT COLLATE PTBR,
    Text2            TEXT COLLATE PTBR,
    referente        TEXT COLLATE PTBR,
    tipo             TEXT COLLATE PTBR,
    TIPOID           TEXT COLLATE PTBR,
    tipoidtexto      TEXT COLLATE PTBR,
    COD              TEXT COLLATE PTBR,
    CODTEXTO         TEXT COLLATE PTBR,
    descricao2       TEXT COLLATE PTBR,
    FORMA            TEXT COLLATE PTBR,
    formacod         TEXT COLLATE PTBR,
    formacodtexto    TEXT COLLATE PTBR,
    VENCIMENTO       TEXT COLLATE PTBR,
    vencimentodt     TEXT COLLATE PTBR,
    vencimentotexto  TEXT COLLATE PTBR,
    ficha2           TEXT COLLATE PTBR,
    fone             TEXT COLLATE PTBR
) STRICT;
CREATE INDEX recibosvale_nome ON RecibosVale (nome);

-- A payee's pending vouchers: no screen settles a voucher, so every voucher counts; an amount
-- that is not one counts as 0.
CREATE VIEW RecibosValeConsulta AS
SELECT nome, SUM(COALESCE(ptbr_num(Text1), 0)) AS SomaDetext1
FROM RecibosVale
GROUP BY nome;

-- A receipt with each of its lines, for the printed receipts.
CREATE VIEW RecibosImpressao AS
SELECT r.Sistema AS Sistema, r.Ficha AS Ficha, r.nome AS nome, r.cic AS cic, r.rg AS rg, r.Text1 AS Text1,
       r.Text2 AS Text2, r.FORMA AS FORMA, r.VENCIMENTO AS VENCIMENTO, r.vencimentotexto AS vencimentotexto,
       r.banco AS banco, r.AGENCIA AS AGENCIA, r.conta AS conta, r.NcheQue AS NcheQue,
       i.COD AS COD, i.descricao2 AS descricao2, i.referente AS referente, i.valor AS valor
FROM Recibos r LEFT JOIN Itens1 i ON i.norcamento = r.Ficha;
