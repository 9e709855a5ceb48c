-- Bank-statement lines imported for reconciliation, each field as it stood in the file; rows
-- are only added, in the order of the rowid.
CREATE TABLE conciliacao (
    data      TEXT,
    historico TEXT,
    doc       TEXT,
    valor     TEXT
) STRICT;
