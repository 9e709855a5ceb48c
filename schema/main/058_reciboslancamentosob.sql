-- The tithes that ministers and congregation leaders hand in: one numbered row per entry, each
-- posted at once as a paid inflow of pagar, with the minister's congregation, sector, city and state.

-- Sistema is the entry number, unique; Ficha is the same number as "0000" text.
CREATE TABLE ReciboslancamentosOB (
    Sistema          INTEGER NOT NULL,
    Ficha            TEXT NOT NULL COLLATE PTBR,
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
    fone             TEXT COLLATE PTBR,
    Text3            TEXT COLLATE PTBR,
    codcredorpg      TEXT COLLATE PTBR,
    setor            TEXT COLLATE PTBR,
    SETORNOME        TEXT COLLATE PTBR,
    IGREJA           TEXT COLLATE PTBR,
    codcong          TEXT COLLATE PTBR,
    cidadecong       TEXT COLLATE PTBR,
    ufcong           TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX reciboslancamentosob_sistema ON ReciboslancamentosOB (Sistema);
CREATE UNIQUE INDEX reciboslancamentosob_ficha ON ReciboslancamentosOB (Ficha);
CREATE INDEX reciboslancamentosob_nome ON ReciboslancamentosOB (nome);
