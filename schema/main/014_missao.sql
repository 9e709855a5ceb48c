-- The missions department's cash book.

-- vencimento is the entry's date as an ISO date (shown DD/MM/YY), so the list and the report
-- order and compare it as a date; plain text order, as dates need no PTBR collation. credor
-- holds the document number, doc the incoming amount and valor the outgoing amount, both as
-- "#,##0.00" text.
CREATE TABLE missao (
    vencimento TEXT NOT NULL CHECK (vencimento <> ''),
    descricao  TEXT COLLATE PTBR,
    credor     TEXT COLLATE PTBR,
    doc        TEXT COLLATE PTBR,
    valor      TEXT COLLATE PTBR
) STRICT;
CREATE INDEX missao_vencimento ON missao (vencimento);
