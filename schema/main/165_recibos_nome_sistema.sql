-- The receipt search finds the numbers of a page in the range of the folded payee name from this index
-- alone, no receipt read for them: a page the scroll bar is dropped on in the middle of a name that tens
-- of thousands of receipts share sorts their numbers, not their receipts. It serves whatever the index on
-- the folded name alone served. The data server has had it from the start.
DROP INDEX recibos_nome_chave;
CREATE INDEX IF NOT EXISTS recibos_nome_sistema ON Recibos (sort_key(nome), Sistema);
