-- Accounting entries: outflows in caixacont, inflows in caixacont2, the same 22 fields each.

-- codnum is the entry number, unique; COD its "00000000" text. data is an ISO date and datarel the
-- same day as "dd/mm/yyyy", by which the day's totals read; datausuario is an ISO date and time.
-- Amounts are pt-BR texts: valordebito "-150,00", valorcredito as typed. The day's totals read
-- only the datarel index, which carries the amount it sums.
CREATE TABLE caixacont (
    COD                TEXT,
    codnum             INTEGER NOT NULL,
    data               TEXT,
    datarel            TEXT,
    contadebito        TEXT COLLATE PTBR,
    contadebitonum     TEXT COLLATE PTBR,
    contadebitodesc    TEXT COLLATE PTBR,
    valordebito        TEXT,
    contacredito       TEXT COLLATE PTBR,
    contacreditonum    TEXT COLLATE PTBR,
    contacreditodesc   TEXT COLLATE PTBR,
    valorcredito       TEXT,
    Historico          TEXT COLLATE PTBR,
    usuario            TEXT COLLATE PTBR,
    codusuario         TEXT,
    datausuario        TEXT,
    codfamiliadebito   TEXT COLLATE PTBR,
    familiadebito      TEXT COLLATE PTBR,
    codfamiliacredito  TEXT COLLATE PTBR,
    familiacredito     TEXT COLLATE PTBR,
    contadebitored     TEXT COLLATE PTBR,
    contacreditored    TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX caixacont_codnum ON caixacont (codnum);
CREATE INDEX caixacont_datarel ON caixacont (datarel, valordebito);

CREATE TABLE caixacont2 (
    COD                TEXT,
    codnum             INTEGER NOT NULL,
    data               TEXT,
    datarel            TEXT,
    contadebito        TEXT COLLATE PTBR,
    contadebitonum     TEXT COLLATE PTBR,
    contadebitodesc    TEXT COLLATE PTBR,
    valordebito        TEXT,
    contacredito       TEXT COLLATE PTBR,
    contacreditonum    TEXT COLLATE PTBR,
    contacreditodesc   TEXT COLLATE PTBR,
    valorcredito       TEXT,
    Historico          TEXT COLLATE PTBR,
    usuario            TEXT COLLATE PTBR,
    codusuario         TEXT,
    datausuario        TEXT,
    codfamiliadebito   TEXT COLLATE PTBR,
    familiadebito      TEXT COLLATE PTBR,
    codfamiliacredito  TEXT COLLATE PTBR,
    familiacredito     TEXT COLLATE PTBR,
    contadebitored     TEXT COLLATE PTBR,
    contacreditored    TEXT COLLATE PTBR
) STRICT;
CREATE UNIQUE INDEX caixacont2_codnum ON caixacont2 (codnum);
CREATE INDEX caixacont2_datarel ON caixacont2 (datarel, valorcredito);

-- The day's entradas (credit values of the inflows) and saídas (debit values of the outflows,
-- negative), one row per day.
CREATE VIEW caixacontentrada AS
SELECT datarel, SUM(ptbr_num(valorcredito)) AS SomaDevalorcredito
FROM caixacont2
GROUP BY datarel;

CREATE VIEW caixacontsaida AS
SELECT datarel, SUM(ptbr_num(valordebito)) AS SomaDevalordebito
FROM caixacont
GROUP BY datarel;

-- The accounting chart. The installation fills it (scripts/importa_plano_contabil.py); the
-- program only reads it.
CREATE TABLE planocontascontabil (
    cred        TEXT COLLATE PTBR,
    Descricao   TEXT COLLATE PTBR,
    conta       TEXT COLLATE PTBR,
    familia     TEXT COLLATE PTBR,
    codfamilia  TEXT COLLATE PTBR
) STRICT;
