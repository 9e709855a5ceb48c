-- Letters of recommendation and transfer: one row per letter.

-- Sistema is the person's record number as a number (the report selects on it); a person may
-- have many letters. numnum is the letter's own number, largest plus one, and unique, so two
-- workstations can never give one number to two letters.
CREATE TABLE carta (
    registro    TEXT COLLATE PTBR,
    Ficha       TEXT COLLATE PTBR,
    Sistema     INTEGER NOT NULL,
    IGREJA      TEXT COLLATE PTBR,
    IGREJA2     TEXT COLLATE PTBR,
    nome        TEXT COLLATE PTBR,
    endereco    TEXT COLLATE PTBR,
    n           TEXT COLLATE PTBR,
    fone        TEXT COLLATE PTBR,
    bairro      TEXT COLLATE PTBR,
    cep         TEXT COLLATE PTBR,
    cidade      TEXT COLLATE PTBR,
    uf          TEXT COLLATE PTBR,
    nascido     TEXT COLLATE PTBR,
    niver       TEXT COLLATE PTBR,
    niverrel    TEXT COLLATE PTBR,
    mesniver    TEXT COLLATE PTBR,
    codcong     TEXT COLLATE PTBR,
    setor       TEXT COLLATE PTBR,
    SETORNOME   TEXT COLLATE PTBR,
    cidadecong  TEXT COLLATE PTBR,
    ufcong      TEXT COLLATE PTBR,
    cidadecong2 TEXT COLLATE PTBR,
    ufcong2     TEXT COLLATE PTBR,
    numdepto    TEXT COLLATE PTBR,
    dirigente   TEXT COLLATE PTBR,
    supervisor  TEXT COLLATE PTBR,
    numnum      INTEGER NOT NULL,
    numnumtxt   TEXT COLLATE PTBR,
    admitido    TEXT COLLATE PTBR,
    numadmitido TEXT COLLATE PTBR,
    civil       TEXT COLLATE PTBR,
    Sexo        TEXT COLLATE PTBR,
    dataadmissao TEXT COLLATE PTBR,
    data        TEXT COLLATE PTBR,
    nascidade   TEXT COLLATE PTBR,
    uf2         TEXT COLLATE PTBR,
    dia         TEXT COLLATE PTBR,
    mes         TEXT COLLATE PTBR,
    ano         TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX carta_numnum ON carta (numnum);
CREATE INDEX carta_sistema ON carta (Sistema);

-- How a person was admitted, with its code, as the letters name it.
CREATE TABLE IF NOT EXISTS admitido2 (Descricao TEXT COLLATE PTBR, CODTEXTO TEXT COLLATE PTBR) STRICT;
INSERT INTO admitido2 (Descricao, CODTEXTO)
    SELECT d, c FROM (SELECT 'BATISMO' AS d, '1' AS c UNION ALL SELECT 'CARTA DE MUDANÇA', '2'
                      UNION ALL SELECT 'ACLAMAÇÃO', '3' UNION ALL SELECT 'RECONCILIAÇÃO', '4') AS v
    WHERE NOT EXISTS (SELECT 1 FROM admitido2);
