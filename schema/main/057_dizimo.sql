-- The members' yearly tithe cards. The card number is kept twice: Sistema as a number (a number
-- with letters is refused) and Ficha as text; both are unique. Every other field is text as typed.
CREATE TABLE dizimo (
    Sistema      INTEGER NOT NULL,
    registro     TEXT COLLATE PTBR,
    Ficha        TEXT NOT NULL COLLATE PTBR,
    nome         TEXT COLLATE PTBR,
    congregacao  TEXT COLLATE PTBR,
    ano          TEXT COLLATE PTBR,
    jan          TEXT COLLATE PTBR,
    fev          TEXT COLLATE PTBR,
    mar          TEXT COLLATE PTBR,
    abr          TEXT COLLATE PTBR,
    mai          TEXT COLLATE PTBR,
    jun          TEXT COLLATE PTBR,
    jul          TEXT COLLATE PTBR,
    ago          TEXT COLLATE PTBR,
    "Set"        TEXT COLLATE PTBR,
    out          TEXT COLLATE PTBR,
    nov          TEXT COLLATE PTBR,
    dez          TEXT COLLATE PTBR,
    Total        TEXT COLLATE PTBR,
    jan1         TEXT COLLATE PTBR,
    fev1         TEXT COLLATE PTBR,
    mar1         TEXT COLLATE PTBR,
    abr1         TEXT COLLATE PTBR,
    mai1         TEXT COLLATE PTBR,
    jun1         TEXT COLLATE PTBR,
    jul1         TEXT COLLATE PTBR,
    ago1         TEXT COLLATE PTBR,
    Set1         TEXT COLLATE PTBR,
    out1         TEXT COLLATE PTBR,
    nov1         TEXT COLLATE PTBR,
    dez1         TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX dizimo_sistema ON dizimo (Sistema);
CREATE UNIQUE INDEX dizimo_ficha ON dizimo (Ficha);
CREATE INDEX dizimo_nome ON dizimo (nome);

-- The cards with their month and total columns left blank, for a sheet filled by hand.
CREATE VIEW dizimosemvalor AS
SELECT Sistema, Ficha, congregacao, nome, ano, registro, '' AS jan, '' AS fev, '' AS mar, '' AS abr, '' AS mai, '' AS jun, '' AS jul, '' AS ago, '' AS "Set", '' AS out, '' AS nov, '' AS dez, '' AS Total
FROM dizimo;
