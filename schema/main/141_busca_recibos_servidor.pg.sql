-- On the data server alone. The receipt search reads the numbers of a page of the receipts whose
-- folded payee name begins with the text typed from this index alone (no receipt read for them),
-- newest first, and then those receipts; it also counts them from it.
CREATE INDEX recibos_nome_sistema ON Recibos (sort_key(nome), Sistema) INCLUDE (nome);
