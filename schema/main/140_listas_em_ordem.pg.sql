-- On the data server alone. A list of a large table drops down with its first screenful at once and
-- reads the rest a step at a time, each step after the last row read: the server gives the rows in
-- the lists' order (the folded text, then the text itself, then the row) from these indexes instead
-- of sorting every row first. SQLite reads its lists through the indexes on the fields themselves.
CREATE INDEX membros_nome_ordem ON membros (sort_key(nome), (nome COLLATE ucs_basic), rowid);
CREATE INDEX membros_ficha_ordem ON membros (sort_key(Ficha), (Ficha COLLATE ucs_basic), rowid);
CREATE INDEX recibos_nome_ordem ON Recibos (sort_key(nome), (nome COLLATE ucs_basic), rowid);
CREATE INDEX recibos_ficha_ordem ON Recibos (sort_key(Ficha), (Ficha COLLATE ucs_basic), rowid);
CREATE INDEX obreiros_nome_ordem ON obreiros (sort_key(nome), (nome COLLATE ucs_basic), rowid);
CREATE INDEX congregacao_nome_ordem ON congregacao (sort_key(congregacao), (congregacao COLLATE ucs_basic), rowid);
CREATE INDEX fornecedor_nome_ordem ON fornecedor (sort_key(nome), (nome COLLATE ucs_basic), rowid);
CREATE INDEX dizimo_nome_ordem ON dizimo (sort_key(nome), (nome COLLATE ucs_basic), rowid);
CREATE INDEX dizimo_ficha_ordem ON dizimo (sort_key(Ficha), (Ficha COLLATE ucs_basic), rowid);
CREATE INDEX dizimoob_nome_ordem ON dizimoob (sort_key(nome), (nome COLLATE ucs_basic), rowid);
CREATE INDEX dizimoob_ficha_ordem ON dizimoob (sort_key(Ficha), (Ficha COLLATE ucs_basic), rowid);
CREATE INDEX recibosvale_nome_ordem ON RecibosVale (sort_key(nome), (nome COLLATE ucs_basic), rowid);
CREATE INDEX recibosvale_ficha_ordem ON RecibosVale (sort_key(Ficha), (Ficha COLLATE ucs_basic), rowid);
