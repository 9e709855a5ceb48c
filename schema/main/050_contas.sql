-- Chart of accounts: account groups (contas) and their sub-accounts (PlanoContas).

-- COD is the code as a number; CODTEXTO the same code as text ("0007"), by which a group is
-- found, so it is unique. limite, aviso and limitereal are amounts as text, read by the
-- payables screens.
CREATE TABLE contas (
    COD         INTEGER NOT NULL,
    CODTEXTO    TEXT NOT NULL COLLATE PTBR,
    Descricao   TEXT COLLATE PTBR,
    tipo        TEXT COLLATE PTBR,
    TIPOID      INTEGER,
    limite      TEXT COLLATE PTBR,
    aviso       TEXT COLLATE PTBR,
    limitereal  TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX contas_codtexto ON contas (CODTEXTO);
CREATE INDEX contas_descricao ON contas (Descricao);

-- The sub-accounts every entry is posted to. CODTEXTO ("010113") is what the entries store.
CREATE TABLE PlanoContas (
    "Código"        INTEGER PRIMARY KEY AUTOINCREMENT,
    COD             INTEGER NOT NULL,
    CODTEXTO        TEXT NOT NULL COLLATE PTBR,
    Descricao       TEXT COLLATE PTBR,
    tipo            TEXT COLLATE PTBR,
    TIPOID          INTEGER,
    CODgrupo        TEXT COLLATE PTBR,
    codgrupotexto   TEXT COLLATE PTBR,
    DescricaoGRUPO  TEXT COLLATE PTBR,
    usuario         TEXT COLLATE PTBR,
    datahora        TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX planocontas_codtexto ON PlanoContas (CODTEXTO);
CREATE INDEX planocontas_grupo ON PlanoContas (codgrupotexto);
CREATE INDEX planocontas_descricao ON PlanoContas (Descricao);
