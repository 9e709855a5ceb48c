-- The receipt search reads the payees whose folded name begins with the text typed: one range of
-- an index on the folded name, instead of every receipt tested.
CREATE INDEX recibos_nome_chave ON Recibos (sort_key(nome));
