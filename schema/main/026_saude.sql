-- Health-plan enrolments: a holder and up to four dependants.

-- Sistema is the enrolment number (a member's or a minister's number when the enrolment came
-- from their card); it is a number and unique, as is Ficha, the same number as text. The
-- congregation columns are read by the screen but written by no one here.
CREATE TABLE saude (
    Sistema          INTEGER NOT NULL,
    registro         TEXT COLLATE PTBR,
    Ficha            TEXT NOT NULL COLLATE PTBR,
    nome             TEXT COLLATE PTBR,
    endereco         TEXT COLLATE PTBR,
    cidade           TEXT COLLATE PTBR,
    uf               TEXT COLLATE PTBR,
    cep              TEXT COLLATE PTBR,
    fone             TEXT COLLATE PTBR,
    cic              TEXT COLLATE PTBR,
    rg               TEXT COLLATE PTBR,
    profissional     TEXT COLLATE PTBR,
    nascimento       TEXT COLLATE PTBR,
    cidadenascimento TEXT COLLATE PTBR,
    ufnascimento     TEXT COLLATE PTBR,
    filiacaomae      TEXT COLLATE PTBR,
    profissao        TEXT COLLATE PTBR,
    regnum           TEXT COLLATE PTBR,
    usuario          TEXT COLLATE PTBR,
    bairro           TEXT COLLATE PTBR,
    PLANO            TEXT COLLATE PTBR,
    ec               TEXT COLLATE PTBR,
    sx               TEXT COLLATE PTBR,
    admissao         TEXT COLLATE PTBR,
    pis              TEXT COLLATE PTBR,
    nacionalidade    TEXT COLLATE PTBR,
    cd1 TEXT COLLATE PTBR, parentesco1 TEXT COLLATE PTBR, dependente1 TEXT COLLATE PTBR, sx1 TEXT COLLATE PTBR,
    nascimento1 TEXT COLLATE PTBR, rg1 TEXT COLLATE PTBR, mae1 TEXT COLLATE PTBR,
    cd2 TEXT COLLATE PTBR, parentesco2 TEXT COLLATE PTBR, dependente2 TEXT COLLATE PTBR, sx2 TEXT COLLATE PTBR,
    nascimento2 TEXT COLLATE PTBR, rg2 TEXT COLLATE PTBR, mae2 TEXT COLLATE PTBR,
    cd3 TEXT COLLATE PTBR, parentesco3 TEXT COLLATE PTBR, dependente3 TEXT COLLATE PTBR, sx3 TEXT COLLATE PTBR,
    nascimento3 TEXT COLLATE PTBR, rg3 TEXT COLLATE PTBR, mae3 TEXT COLLATE PTBR,
    cd4 TEXT COLLATE PTBR, parentesco4 TEXT COLLATE PTBR, dependente4 TEXT COLLATE PTBR, sx4 TEXT COLLATE PTBR,
    nascimento4 TEXT COLLATE PTBR, rg4 TEXT COLLATE PTBR, mae4 TEXT COLLATE PTBR,
    codcong          TEXT COLLATE PTBR,
    setor            TEXT COLLATE PTBR,
    setornome        TEXT COLLATE PTBR,
    cidadecong       TEXT COLLATE PTBR,
    ufcong           TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX saude_sistema ON saude (Sistema);
CREATE UNIQUE INDEX saude_ficha ON saude (Ficha);
