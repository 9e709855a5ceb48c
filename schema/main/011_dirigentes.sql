-- Office holders: six registers of one layout, the person fields named with each register's prefix.

-- The code is typed by the user and may repeat; COD is the same code as a number, so the
-- report's selection compares it unquoted, and a code that is not a number is refused.

CREATE TABLE dirigentes (
    COD         INTEGER,
    cod2        TEXT COLLATE PTBR,
    codcon      TEXT COLLATE PTBR,
    codcon2     TEXT COLLATE PTBR,
    nomecomp    TEXT COLLATE PTBR,
    setor       TEXT COLLATE PTBR,
    dir         TEXT COLLATE PTBR,
    direndereco TEXT COLLATE PTBR,
    dirbairro   TEXT COLLATE PTBR,
    dircidade   TEXT COLLATE PTBR,
    diruf       TEXT COLLATE PTBR,
    dircep      TEXT COLLATE PTBR,
    dirtel      TEXT COLLATE PTBR
) STRICT;
CREATE INDEX dirigentes_cod2 ON dirigentes (cod2);
CREATE INDEX dirigentes_nome ON dirigentes (dir);
CREATE INDEX dirigentes_nomecomp ON dirigentes (nomecomp);

CREATE TABLE dirigentesetor (
    COD              INTEGER,
    cod2             TEXT COLLATE PTBR,
    codcon           TEXT COLLATE PTBR,
    codcon2          TEXT COLLATE PTBR,
    nomecomp         TEXT COLLATE PTBR,
    setor            TEXT COLLATE PTBR,
    dirsetor         TEXT COLLATE PTBR,
    dirsetorendereco TEXT COLLATE PTBR,
    dirsetorbairro   TEXT COLLATE PTBR,
    dirsetorcidade   TEXT COLLATE PTBR,
    dirsetoruf       TEXT COLLATE PTBR,
    dirsetorcep      TEXT COLLATE PTBR,
    dirsetortel      TEXT COLLATE PTBR
) STRICT;
CREATE INDEX dirigentesetor_cod2 ON dirigentesetor (cod2);
CREATE INDEX dirigentesetor_nome ON dirigentesetor (dirsetor);
CREATE INDEX dirigentesetor_nomecomp ON dirigentesetor (nomecomp);

CREATE TABLE tesoureiro (
    COD         INTEGER,
    cod2        TEXT COLLATE PTBR,
    codcon      TEXT COLLATE PTBR,
    codcon2     TEXT COLLATE PTBR,
    nomecomp    TEXT COLLATE PTBR,
    setor       TEXT COLLATE PTBR,
    TES         TEXT COLLATE PTBR,
    tesendereco TEXT COLLATE PTBR,
    tesbairro   TEXT COLLATE PTBR,
    tescidade   TEXT COLLATE PTBR,
    tesuf       TEXT COLLATE PTBR,
    tescep      TEXT COLLATE PTBR,
    testel      TEXT COLLATE PTBR
) STRICT;
CREATE INDEX tesoureiro_cod2 ON tesoureiro (cod2);
CREATE INDEX tesoureiro_nome ON tesoureiro (TES);
CREATE INDEX tesoureiro_nomecomp ON tesoureiro (nomecomp);

CREATE TABLE secretario (
    COD         INTEGER,
    cod2        TEXT COLLATE PTBR,
    codcon      TEXT COLLATE PTBR,
    codcon2     TEXT COLLATE PTBR,
    nomecomp    TEXT COLLATE PTBR,
    setor       TEXT COLLATE PTBR,
    SEC         TEXT COLLATE PTBR,
    secendereco TEXT COLLATE PTBR,
    secbairro   TEXT COLLATE PTBR,
    seccidade   TEXT COLLATE PTBR,
    secuf       TEXT COLLATE PTBR,
    seccep      TEXT COLLATE PTBR,
    sectel      TEXT COLLATE PTBR
) STRICT;
CREATE INDEX secretario_cod2 ON secretario (cod2);
CREATE INDEX secretario_nome ON secretario (SEC);
CREATE INDEX secretario_nomecomp ON secretario (nomecomp);

CREATE TABLE circulo (
    COD         INTEGER,
    cod2        TEXT COLLATE PTBR,
    codcon      TEXT COLLATE PTBR,
    codcon2     TEXT COLLATE PTBR,
    nomecomp    TEXT COLLATE PTBR,
    setor       TEXT COLLATE PTBR,
    cir         TEXT COLLATE PTBR,
    cirendereco TEXT COLLATE PTBR,
    cirbairro   TEXT COLLATE PTBR,
    circidade   TEXT COLLATE PTBR,
    ciruf       TEXT COLLATE PTBR,
    circep      TEXT COLLATE PTBR,
    cirtel      TEXT COLLATE PTBR
) STRICT;
CREATE INDEX circulo_cod2 ON circulo (cod2);
CREATE INDEX circulo_nome ON circulo (cir);
CREATE INDEX circulo_nomecomp ON circulo (nomecomp);

CREATE TABLE jovem (
    COD        INTEGER,
    cod2       TEXT COLLATE PTBR,
    codcon     TEXT COLLATE PTBR,
    codcon2    TEXT COLLATE PTBR,
    nomecomp   TEXT COLLATE PTBR,
    setor      TEXT COLLATE PTBR,
    jo         TEXT COLLATE PTBR,
    joendereco TEXT COLLATE PTBR,
    jobairro   TEXT COLLATE PTBR,
    jocidade   TEXT COLLATE PTBR,
    jouf       TEXT COLLATE PTBR,
    jocep      TEXT COLLATE PTBR,
    jotel      TEXT COLLATE PTBR
) STRICT;
CREATE INDEX jovem_cod2 ON jovem (cod2);
CREATE INDEX jovem_nome ON jovem (jo);
CREATE INDEX jovem_nomecomp ON jovem (nomecomp);
