-- Members: the member cards and the lookups their screen reads.

-- Columns in the order the insert writes them, then the photo and the department code.
-- Sistema is the record number; it is unique, so two workstations that took the same
-- number cannot both store it. Every other written field is text, stored as typed.
CREATE TABLE membros (
    registro        TEXT COLLATE PTBR,
    Ficha           TEXT NOT NULL COLLATE PTBR,
    Sistema         INTEGER NOT NULL,
    IGREJA          TEXT COLLATE PTBR,
    nome            TEXT COLLATE PTBR,
    endereco        TEXT COLLATE PTBR,
    civil           TEXT COLLATE PTBR,
    n               TEXT COLLATE PTBR,
    fone            TEXT COLLATE PTBR,
    bairro          TEXT COLLATE PTBR,
    cep             TEXT COLLATE PTBR,
    cidade          TEXT COLLATE PTBR,
    uf              TEXT COLLATE PTBR,
    uf2             TEXT COLLATE PTBR,
    nascido         TEXT COLLATE PTBR,
    niver           TEXT COLLATE PTBR,
    nascidade       TEXT COLLATE PTBR,
    "filiação"      TEXT COLLATE PTBR,
    filiacaomae     TEXT COLLATE PTBR,
    conjugue        TEXT COLLATE PTBR,
    datacas         TEXT COLLATE PTBR,
    filhos          TEXT COLLATE PTBR,
    maiores         TEXT COLLATE PTBR,
    menores         TEXT COLLATE PTBR,
    grau            TEXT COLLATE PTBR,
    profissao       TEXT COLLATE PTBR,
    firma           TEXT COLLATE PTBR,
    endfirma        TEXT COLLATE PTBR,
    rg              TEXT COLLATE PTBR,
    cic             TEXT COLLATE PTBR,
    titulo          TEXT COLLATE PTBR,
    zona            TEXT COLLATE PTBR,
    secao           TEXT COLLATE PTBR,
    consagrado      TEXT COLLATE PTBR,
    ondefoi         TEXT COLLATE PTBR,
    datacons        TEXT COLLATE PTBR,
    qual            TEXT COLLATE PTBR,
    dia             TEXT COLLATE PTBR,
    mes             TEXT COLLATE PTBR,
    ano             TEXT COLLATE PTBR,
    batismo2        TEXT COLLATE PTBR,
    local1          TEXT COLLATE PTBR,
    local2          TEXT COLLATE PTBR,
    admitidopor     TEXT COLLATE PTBR,
    em              TEXT COLLATE PTBR,
    jafoimembro     TEXT COLLATE PTBR,
    obs             TEXT COLLATE PTBR,
    dataadmissao    TEXT COLLATE PTBR,
    validade        TEXT COLLATE PTBR,
    codcong         TEXT COLLATE PTBR,
    setor           TEXT COLLATE PTBR,
    SETORNOME       TEXT COLLATE PTBR,
    cidadecong      TEXT COLLATE PTBR,
    ufcong          TEXT COLLATE PTBR,
    usuario         TEXT COLLATE PTBR,
    -- date and time of the last save, ISO "YYYY-MM-DDTHH:MM:SS"
    datausuario     TEXT,
    nr_Ficha        TEXT COLLATE PTBR,
    ID_departamento TEXT COLLATE PTBR,
    tel_res         TEXT COLLATE PTBR,
    tel_COM         TEXT COLLATE PTBR,
    data            TEXT COLLATE PTBR,
    Valor           TEXT COLLATE PTBR,
    OCORRENCIA      TEXT COLLATE PTBR,
    foto            BLOB,
    coddepto        TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX membros_sistema ON membros (Sistema);
CREATE INDEX membros_ficha ON membros (Ficha);
CREATE INDEX membros_nome ON membros (nome);
CREATE INDEX membros_codcong ON membros (codcong);
CREATE INDEX membros_coddepto ON membros (coddepto);

-- The number of member cards, for the lookup's total.
CREATE VIEW totalmembros AS SELECT COUNT(*) AS contardeficha FROM membros;

-- Lookups of the member screens. Other registers read them too, so each is made and
-- seeded only when no earlier file has done so.
CREATE TABLE IF NOT EXISTS admitido (admitidopor TEXT COLLATE PTBR) STRICT;
INSERT INTO admitido (admitidopor)
    SELECT v FROM (SELECT 'BATISMO' AS v UNION ALL SELECT 'CARTA DE MUDANÇA' UNION ALL SELECT 'ACLAMAÇÃO'
                   UNION ALL SELECT 'RECONCILIAÇÃO') AS v
    WHERE NOT EXISTS (SELECT 1 FROM admitido);

CREATE TABLE IF NOT EXISTS dia (dia TEXT COLLATE PTBR) STRICT;
WITH RECURSIVE d(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM d WHERE i < 31)
INSERT INTO dia (dia) SELECT CASE WHEN i < 10 THEN '0' ELSE '' END || CAST(i AS TEXT) FROM d WHERE NOT EXISTS (SELECT 1 FROM dia);

CREATE TABLE IF NOT EXISTS mes (mes TEXT COLLATE PTBR) STRICT;
INSERT INTO mes (mes)
    SELECT v FROM (SELECT 'JANEIRO' AS v UNION ALL SELECT 'FEVEREIRO' UNION ALL SELECT 'MARÇO'
                   UNION ALL SELECT 'ABRIL' UNION ALL SELECT 'MAIO' UNION ALL SELECT 'JUNHO'
                   UNION ALL SELECT 'JULHO' UNION ALL SELECT 'AGOSTO' UNION ALL SELECT 'SETEMBRO'
                   UNION ALL SELECT 'OUTUBRO' UNION ALL SELECT 'NOVEMBRO' UNION ALL SELECT 'DEZEMBRO') AS v
    WHERE NOT EXISTS (SELECT 1 FROM mes);

CREATE TABLE IF NOT EXISTS ano (ano TEXT COLLATE PTBR) STRICT;
WITH RECURSIVE a(i) AS (SELECT 1900 UNION ALL SELECT i + 1 FROM a WHERE i < 2050)
INSERT INTO ano (ano) SELECT CAST(i AS TEXT) FROM a WHERE NOT EXISTS (SELECT 1 FROM ano);
