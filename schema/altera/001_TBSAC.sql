-- The outside bank-slip program's payers; this program only adds rows, one per recorded slip.
CREATE TABLE TBSAC (
    CODSAC    TEXT,
    NOMESAC   TEXT COLLATE PTBR,
    ENDSAC    TEXT,
    CGCCPFSAC TEXT,
    BAIRROSAC TEXT,
    CEPSAC    TEXT,
    cidadeSAC TEXT,
    ESTADOSAC TEXT,
    TIPOSAC   TEXT
) STRICT;
