-- Ministers: the yearly subsidy accounts, 2006 to 2008.

-- One row per subsidised minister, in the insert's order. Sistema is the record number and Ficha
-- the same number as text, each unique; codes and amounts are kept as typed.
CREATE TABLE subsidio (
    Sistema     INTEGER NOT NULL,
    registro    TEXT COLLATE PTBR,
    Ficha       TEXT NOT NULL COLLATE PTBR,
    nome        TEXT COLLATE PTBR,
    IGREJA      TEXT COLLATE PTBR,
    Funcao      TEXT COLLATE PTBR,
    codcong     TEXT COLLATE PTBR,
    setor       TEXT COLLATE PTBR,
    SETORNOME   TEXT COLLATE PTBR,
    cidadecong  TEXT COLLATE PTBR,
    ufcong      TEXT COLLATE PTBR,
    regnum      TEXT COLLATE PTBR,
    usuario     TEXT COLLATE PTBR,
    CA2006      TEXT COLLATE PTBR,
    CA2007      TEXT COLLATE PTBR,
    CA2008      TEXT COLLATE PTBR,
    c2006       TEXT COLLATE PTBR,
    c2007       TEXT COLLATE PTBR,
    c2008       TEXT COLLATE PTBR,
    d2006       TEXT COLLATE PTBR,
    d2007       TEXT COLLATE PTBR,
    d2008       TEXT COLLATE PTBR,
    cs2006      TEXT COLLATE PTBR,
    cs2007      TEXT COLLATE PTBR,
    cs2008      TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX subsidio_sistema ON subsidio (Sistema);
CREATE UNIQUE INDEX subsidio_ficha ON subsidio (Ficha);
CREATE INDEX subsidio_nome ON subsidio (nome);

-- The accounts with each year's balance (annual credit - debit + headquarters credit), for the
-- reports; an empty amount, or one that is not an amount, counts as 0.
CREATE VIEW subsidio_saldos AS
SELECT Sistema AS sistema, Ficha AS ficha, nome AS nome, IGREJA AS igreja, Funcao AS funcao, registro AS registro,
       CA2006 AS ca2006, c2006 AS c2006, d2006 AS d2006, cs2006 AS cs2006,
       COALESCE(ptbr_num(CA2006), 0) - COALESCE(ptbr_num(d2006), 0) + COALESCE(ptbr_num(cs2006), 0) AS s2006,
       CA2007 AS ca2007, c2007 AS c2007, d2007 AS d2007, cs2007 AS cs2007,
       COALESCE(ptbr_num(CA2007), 0) - COALESCE(ptbr_num(d2007), 0) + COALESCE(ptbr_num(cs2007), 0) AS s2007,
       CA2008 AS ca2008, c2008 AS c2008, d2008 AS d2008, cs2008 AS cs2008,
       COALESCE(ptbr_num(CA2008), 0) - COALESCE(ptbr_num(d2008), 0) + COALESCE(ptbr_num(cs2008), 0) AS s2008
FROM subsidio;
