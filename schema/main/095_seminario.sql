-- Seminary students.

-- Columns in the order the insert writes them, every one text as typed. sistema repeats the
-- number as typed ("a7"), so it is text too. The number is unique under the text rules ("a7"
-- and "A7" are one number) and never empty.
CREATE TABLE seminario (
    sistema       TEXT COLLATE PTBR,
    registro      TEXT COLLATE PTBR,
    ficha         TEXT NOT NULL COLLATE PTBR CHECK (ficha <> ''),
    nome          TEXT COLLATE PTBR,
    endereco      TEXT COLLATE PTBR,
    cidade        TEXT COLLATE PTBR,
    uf            TEXT COLLATE PTBR,
    cep           TEXT COLLATE PTBR,
    fone          TEXT COLLATE PTBR,
    titulo        TEXT COLLATE PTBR,
    zona          TEXT COLLATE PTBR,
    secao         TEXT COLLATE PTBR,
    cic           TEXT COLLATE PTBR,
    rg            TEXT COLLATE PTBR,
    grau          TEXT COLLATE PTBR,
    nascimento    TEXT COLLATE PTBR,
    ufnascimento  TEXT COLLATE PTBR,
    filiacao      TEXT COLLATE PTBR,
    filiacaomae   TEXT COLLATE PTBR,
    estadocivil   TEXT COLLATE PTBR,
    igreja        TEXT COLLATE PTBR,
    profissao     TEXT COLLATE PTBR,
    nomefirma     TEXT COLLATE PTBR,
    endfirma      TEXT COLLATE PTBR,
    salario       TEXT COLLATE PTBR,
    consagrado    TEXT COLLATE PTBR,
    funcao        TEXT COLLATE PTBR,
    pagamento     TEXT COLLATE PTBR,
    valor         TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX seminario_ficha ON seminario (ficha);
CREATE INDEX seminario_nome ON seminario (nome);
