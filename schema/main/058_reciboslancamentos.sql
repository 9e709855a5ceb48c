-- Daily cash entries: one row per movement posted from the daily cash screen.

-- Sistema is the entry number, unique so two workstations cannot store one number twice and
-- numbering goes on past 9999; Ficha is the same number as "0000" text.
CREATE TABLE Reciboslancamentos (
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
    codcredorpg      TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX reciboslancamentos_sistema ON Reciboslancamentos (Sistema);
CREATE UNIQUE INDEX reciboslancamentos_ficha ON Reciboslancamentos (Ficha);
CREATE INDEX reciboslancamentos_nome ON Reciboslancamentos (nome);
