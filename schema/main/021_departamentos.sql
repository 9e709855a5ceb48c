-- Departments, and the letters of recommendation kept on rows of the same table.

-- The departments screen writes COD, CODTEXTO (the same number as text) and Descricao; the
-- letters screen keeps its own records on rows of this table, which carry no department,
-- so every column may be null. A department number and a department name are each held
-- once: the list chooses and the delete finds a department by its name.
CREATE TABLE departamentos (
    COD           INTEGER,
    CODTEXTO      TEXT COLLATE PTBR,
    Descricao     TEXT COLLATE PTBR,
    numnum        INTEGER,
    Ficha         TEXT COLLATE PTBR,
    Sistema       INTEGER,
    nome          TEXT COLLATE PTBR,
    registro      TEXT COLLATE PTBR,
    IGREJA        TEXT COLLATE PTBR,
    endereco      TEXT COLLATE PTBR,
    n             TEXT COLLATE PTBR,
    fone          TEXT COLLATE PTBR,
    bairro        TEXT COLLATE PTBR,
    cep           TEXT COLLATE PTBR,
    cidade        TEXT COLLATE PTBR,
    uf            TEXT COLLATE PTBR,
    nascido       TEXT COLLATE PTBR,
    niver         TEXT COLLATE PTBR,
    niverrel      TEXT COLLATE PTBR,
    mesniver      TEXT COLLATE PTBR,
    codcong       TEXT COLLATE PTBR,
    setor         TEXT COLLATE PTBR,
    SETORNOME     TEXT COLLATE PTBR,
    cidadecong    TEXT COLLATE PTBR,
    ufcong        TEXT COLLATE PTBR,
    numdepto      TEXT COLLATE PTBR,
    dirigente     TEXT COLLATE PTBR,
    supervisor    TEXT COLLATE PTBR,
    Status        TEXT COLLATE PTBR,
    NUMSTATUS     TEXT COLLATE PTBR,
    vencidas      TEXT COLLATE PTBR,
    vencidasTEXTO TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX departamentos_cod ON departamentos (COD);
CREATE UNIQUE INDEX departamentos_codtexto ON departamentos (CODTEXTO);
CREATE UNIQUE INDEX departamentos_descricao ON departamentos (Descricao);
CREATE INDEX departamentos_ficha ON departamentos (Ficha);
CREATE INDEX departamentos_nome ON departamentos (nome);
