-- Payroll cards: one row per person the church pays.

-- CODFOLHANUM is the card number (largest + 1, taken inside the insert's transaction); CODFOLHA
-- the same number as text, by which a card is changed. A name is on one card only: a second
-- card under the same name, or a second blank one stored as ".", is refused. Amounts are text
-- ("1.234,50"); totalnum is Total as a number for exports, never written by the program.
CREATE TABLE folha (
    SALARIOBASE        TEXT COLLATE PTBR,
    CODFOLHA           TEXT NOT NULL COLLATE PTBR,
    CODFOLHANUM        INTEGER NOT NULL,
    OBREIRO            TEXT COLLATE PTBR,
    OBREIRO2           TEXT COLLATE PTBR,
    nome               TEXT NOT NULL COLLATE PTBR,
    endereco           TEXT COLLATE PTBR,
    bairro             TEXT COLLATE PTBR,
    cidade             TEXT COLLATE PTBR,
    uf                 TEXT COLLATE PTBR,
    CPF                TEXT COLLATE PTBR,
    rg                 TEXT COLLATE PTBR,
    folha              TEXT COLLATE PTBR,
    CODFOLHA2          TEXT COLLATE PTBR,
    contacontabil      TEXT COLLATE PTBR,
    contacontabildesc  TEXT COLLATE PTBR,
    banco              TEXT COLLATE PTBR,
    AGENCIA            TEXT COLLATE PTBR,
    conta              TEXT COLLATE PTBR,
    SUBSIDIO           TEXT COLLATE PTBR,
    CONDUCAO           TEXT COLLATE PTBR,
    VALE               TEXT COLLATE PTBR,
    DIZIMO             TEXT COLLATE PTBR,
    Total              TEXT COLLATE PTBR,
    FORMA              TEXT COLLATE PTBR,
    CODFORMA           TEXT COLLATE PTBR,
    NOMINAL            TEXT COLLATE PTBR,
    Extenso            TEXT COLLATE PTBR,
    Adiantamento       TEXT COLLATE PTBR,
    numcheque          INTEGER,
    totalnum           REAL GENERATED ALWAYS AS (ptbr_num(Total)) STORED
) STRICT;
CREATE UNIQUE INDEX folha_codfolhanum ON folha (CODFOLHANUM);
CREATE INDEX folha_codfolha ON folha (CODFOLHA);
CREATE UNIQUE INDEX folha_nome ON folha (nome);
CREATE INDEX folha_codfolha2 ON folha (CODFOLHA2);

-- The payroll's reference month: one row, the date as typed and the same date written out.
CREATE TABLE folharef (
    referente2  TEXT COLLATE PTBR,
    referente   TEXT COLLATE PTBR
) STRICT;
INSERT INTO folharef (referente2, referente) VALUES ('__/__/____', '');
