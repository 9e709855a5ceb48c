-- Church structure: sectors and congregations.

-- codset is given by the database and never reused, so a congregation that still carries
-- the code of a deleted sector never points at a newer one.
CREATE TABLE setor (
    codset  INTEGER PRIMARY KEY AUTOINCREMENT,
    setor   TEXT NOT NULL COLLATE PTBR CHECK (setor <> ''),
    nome    TEXT COLLATE PTBR
) STRICT;
CREATE INDEX setor_setor ON setor (setor);

-- COD and setor are numbers: a code such as "7A" or an empty "." is refused by the table.
-- COD is unique, so two workstations that took the same number cannot both store it.
CREATE TABLE congregacao (
    COD           INTEGER NOT NULL,
    cod2          TEXT NOT NULL COLLATE PTBR,
    congregacao   TEXT COLLATE PTBR,
    "End"         TEXT COLLATE PTBR,
    bairro        TEXT COLLATE PTBR,
    cidade        TEXT COLLATE PTBR,
    uf            TEXT COLLATE PTBR,
    cep           TEXT COLLATE PTBR,
    Tel           TEXT COLLATE PTBR,
    Ponto         TEXT COLLATE PTBR,
    Salao         TEXT COLLATE PTBR,
    Situacao      TEXT COLLATE PTBR,
    Horario       TEXT COLLATE PTBR,
    setor         INTEGER NOT NULL,
    SETORNOME     TEXT COLLATE PTBR,
    dirigente     TEXT COLLATE PTBR,
    Ficha         TEXT COLLATE PTBR,
    fichatxt      TEXT COLLATE PTBR,
    direndereco   TEXT COLLATE PTBR,
    dirbairro     TEXT COLLATE PTBR,
    dircidade     TEXT COLLATE PTBR,
    diruf         TEXT COLLATE PTBR,
    dirtel        TEXT COLLATE PTBR,
    dircpf        TEXT COLLATE PTBR,
    dirnascimento TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX congregacao_cod ON congregacao (COD);
CREATE INDEX congregacao_cod2 ON congregacao (cod2);
CREATE INDEX congregacao_nome ON congregacao (congregacao);
CREATE INDEX congregacao_setor ON congregacao (setor);
