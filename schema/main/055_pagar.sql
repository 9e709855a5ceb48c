-- Payables and receivables: one row per scheduled or recorded money movement.

-- The 40 columns stay in this order: every writer fills a row by position. A row is identified
-- by its rowid. vencimento, vencimentorel, pagamento and datahora are ISO dates ("1000-01-01" is
-- the not-paid payment date); amounts are the pt-BR texts the writers give ("-1.500,00").
CREATE TABLE pagar (
    vencimento      TEXT,
    descricao       TEXT COLLATE PTBR,
    credor          TEXT COLLATE PTBR,
    doc             TEXT COLLATE PTBR,
    valor           TEXT,
    pagamento       TEXT,
    pago            INTEGER,
    vencimentorel   TEXT,
    fone            TEXT,
    pagotexto       TEXT COLLATE PTBR,
    banco           TEXT COLLATE PTBR,
    campo11         TEXT,
    campo12         TEXT,
    conta           TEXT COLLATE PTBR,
    COD             INTEGER,
    codtexto        TEXT COLLATE PTBR,
    Tipo            TEXT COLLATE PTBR,
    tipoID          INTEGER,
    campo18         TEXT,
    forma           TEXT COLLATE PTBR,
    formacod        TEXT,
    formacodtexto   TEXT,
    usuario         TEXT COLLATE PTBR,
    datahora        TEXT,
    codcredor       TEXT,
    codcredortexto  TEXT,
    chequen         TEXT,
    dtcheque        TEXT,
    text2           TEXT,
    portador        TEXT COLLATE PTBR,
    valor2          TEXT,
    dia             TEXT,
    mes             TEXT,
    ano             TEXT,
    valorentrada    TEXT,
    valorsaida      TEXT,
    codcredorpg     TEXT,
    origem          TEXT,
    indicador1      TEXT,
    indicador2      TEXT
) STRICT;
-- The payables list (latest due date first) and the period searches of one kind.
CREATE INDEX pagar_vencimento ON pagar (vencimento);
CREATE INDEX pagar_tipoid_vencimento ON pagar (tipoID, vencimento);
CREATE INDEX pagar_vencimentorel ON pagar (vencimentorel);
CREATE INDEX pagar_codcredorpg ON pagar (codcredorpg);
