-- Suppliers: the payees of the treasury screens.

-- COD is the supplier number (largest + 1); CODTEXTO holds the same number as text and is read
-- as the payee number, so both are unique. uf holds at most two characters.
CREATE TABLE fornecedor (
    COD       INTEGER NOT NULL,
    CODTEXTO  TEXT NOT NULL COLLATE PTBR,
    nome      TEXT NOT NULL COLLATE PTBR CHECK (nome <> ''),
    contato   TEXT COLLATE PTBR,
    CPF       TEXT COLLATE PTBR,
    ie        TEXT COLLATE PTBR,
    endereco  TEXT COLLATE PTBR,
    bairro    TEXT COLLATE PTBR,
    municipio TEXT COLLATE PTBR,
    uf        TEXT COLLATE PTBR CHECK (length(uf) <= 2),
    cep       TEXT COLLATE PTBR,
    telefone  TEXT COLLATE PTBR,
    celular   TEXT COLLATE PTBR,
    fax       TEXT COLLATE PTBR,
    email     TEXT COLLATE PTBR,
    obs       TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX fornecedor_cod ON fornecedor (COD);
CREATE UNIQUE INDEX fornecedor_codtexto ON fornecedor (CODTEXTO);
CREATE INDEX fornecedor_nome ON fornecedor (nome);
