-- The ministers' yearly tithe cards: the member cards' fields, then the minister's status and the
-- report group. Sistema (a number: a number with letters is refused) and Ficha (its text) are the
-- minister's own number, shared by his yearly cards, so one card per number and year.
CREATE TABLE dizimoob (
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
    dez1         TEXT COLLATE PTBR,
    Status       TEXT COLLATE PTBR,
    NUMSTATUS    TEXT COLLATE PTBR,
    NUMSTATUSTXT TEXT COLLATE PTBR,
    Relatorio    TEXT COLLATE PTBR,
    CODRelatorio TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX dizimoob_ficha_ano ON dizimoob (Ficha, ano);
CREATE INDEX dizimoob_nome ON dizimoob (nome);
CREATE INDEX dizimoob_codrelatorio ON dizimoob (CODRelatorio);

-- The cards with their month and total columns left blank, for sheets filled by hand.
CREATE VIEW dizimosemvalorob AS
SELECT Sistema, Ficha, congregacao, nome, ano, registro, Status, Relatorio, CODRelatorio, '' AS jan, '' AS fev, '' AS mar, '' AS abr, '' AS mai, '' AS jun, '' AS jul, '' AS ago, '' AS "Set", '' AS out, '' AS nov, '' AS dez, '' AS Total
FROM dizimoob;
