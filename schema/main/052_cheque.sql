-- Issued cheques and the period of their list.

-- One row per recorded cheque, identified by its rowid; the cheque panel and the payroll only
-- add rows. VENCIMENTO is the cheque's date as an ISO date (shown DD/MM/YYYY), so the report
-- selects it by date; a cheque without a valid date stores none. Valor keeps the amount as the
-- writer showed it ("(1.234,56)" from the panel, "1.234,56" from the payroll). numero orders
-- the list by the cheque number as a number (10 above 9; a number with letters reads 0).
CREATE TABLE CHEQUE (
    NCHEQUE    TEXT COLLATE PTBR,
    NCHEQUEnum TEXT COLLATE PTBR,
    VENCIMENTO TEXT,
    Valor      TEXT COLLATE PTBR,
    Extenso    TEXT COLLATE PTBR,
    NOMECHEQUE TEXT COLLATE PTBR,
    Text1      TEXT COLLATE PTBR,
    Text2      TEXT COLLATE PTBR,
    Text3      TEXT COLLATE PTBR,
    recibo     TEXT COLLATE PTBR,
    usuario    TEXT COLLATE PTBR,
    numero     REAL GENERATED ALWAYS AS (ptbr_num(NCHEQUE)) STORED
) STRICT;
CREATE INDEX CHEQUE_VENCIMENTO ON CHEQUE (VENCIMENTO);
CREATE INDEX CHEQUE_numero ON CHEQUE (numero);

-- The period last typed in the issued-cheques list, as typed; one row.
CREATE TABLE Periodoch (
    PERIODOINICIAL TEXT COLLATE PTBR,
    PERIODOFINAL   TEXT COLLATE PTBR
) STRICT;
INSERT INTO Periodoch (PERIODOINICIAL, PERIODOFINAL) VALUES ('', '');
