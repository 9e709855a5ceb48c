-- Dates that older or imported rows keep in another form ("20/12/2026", "20122026", "2026/12/20 10:30")
-- are brought to the program's own, the same day as an ISO date, in every column that the lists, searches
-- and reports select by a period: each row is then counted in the period of the day its box shows. A text
-- that names no day ("31/02/2026", "12/05/19__", a free text) is kept as it is stored, as the boxes show it,
-- and named in the log for someone to mend; a text that stands for no date (nothing, "__/__/____", ".", "0")
-- is kept too.
CREATE TABLE orvela_notas (texto TEXT NOT NULL) STRICT;

INSERT INTO orvela_notas (texto)
SELECT 'pagar.vencimento, linha ' || CAST(rowid AS TEXT) || ': "' || vencimento || '" não é uma data; ficou como estava.'
FROM pagar WHERE vencimento IS NOT NULL AND NOT (vencimento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(vencimento) IS NULL ORDER BY rowid;
UPDATE pagar SET vencimento = ptbr_data(vencimento)
WHERE vencimento IS NOT NULL AND NOT (vencimento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(vencimento) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'pagar.vencimentorel, linha ' || CAST(rowid AS TEXT) || ': "' || vencimentorel || '" não é uma data; ficou como estava.'
FROM pagar WHERE vencimentorel IS NOT NULL AND NOT (vencimentorel GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(vencimentorel) IS NULL ORDER BY rowid;
UPDATE pagar SET vencimentorel = ptbr_data(vencimentorel)
WHERE vencimentorel IS NOT NULL AND NOT (vencimentorel GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(vencimentorel) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'pagar.pagamento, linha ' || CAST(rowid AS TEXT) || ': "' || pagamento || '" não é uma data; ficou como estava.'
FROM pagar WHERE pagamento IS NOT NULL AND NOT (pagamento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(pagamento) IS NULL ORDER BY rowid;
UPDATE pagar SET pagamento = ptbr_data(pagamento)
WHERE pagamento IS NOT NULL AND NOT (pagamento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(pagamento) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'pagar.datahora, linha ' || CAST(rowid AS TEXT) || ': "' || datahora || '" não é uma data; ficou como estava.'
FROM pagar WHERE datahora IS NOT NULL AND NOT (datahora GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(datahora) IS NULL ORDER BY rowid;
UPDATE pagar SET datahora = ptbr_data(datahora)
WHERE datahora IS NOT NULL AND NOT (datahora GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(datahora) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'CHEQUE.VENCIMENTO, linha ' || CAST(rowid AS TEXT) || ': "' || VENCIMENTO || '" não é uma data; ficou como estava.'
FROM CHEQUE WHERE VENCIMENTO IS NOT NULL AND NOT (VENCIMENTO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(VENCIMENTO) IS NULL ORDER BY rowid;
UPDATE CHEQUE SET VENCIMENTO = ptbr_data(VENCIMENTO)
WHERE VENCIMENTO IS NOT NULL AND NOT (VENCIMENTO GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(VENCIMENTO) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'Lanc.datalanc, linha ' || CAST(rowid AS TEXT) || ': "' || datalanc || '" não é uma data; ficou como estava.'
FROM Lanc WHERE datalanc IS NOT NULL AND NOT (datalanc GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(datalanc) IS NULL ORDER BY rowid;
UPDATE Lanc SET datalanc = ptbr_data(datalanc)
WHERE datalanc IS NOT NULL AND NOT (datalanc GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(datalanc) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'caixa.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM caixa WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) IS NULL ORDER BY rowid;
UPDATE caixa SET data = ptbr_data(data)
WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'caixa.data2, linha ' || CAST(rowid AS TEXT) || ': "' || data2 || '" não é uma data; ficou como estava.'
FROM caixa WHERE data2 IS NOT NULL AND NOT (data2 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data2) IS NULL ORDER BY rowid;
UPDATE caixa SET data2 = ptbr_data(data2)
WHERE data2 IS NOT NULL AND NOT (data2 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data2) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'caixa.datahora, linha ' || CAST(rowid AS TEXT) || ': "' || datahora || '" não é uma data; ficou como estava.'
FROM caixa WHERE datahora IS NOT NULL AND NOT (datahora GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(datahora) IS NULL ORDER BY rowid;
UPDATE caixa SET datahora = ptbr_data(datahora)
WHERE datahora IS NOT NULL AND NOT (datahora GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(datahora) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'caixacont.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM caixacont WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) IS NULL ORDER BY rowid;
UPDATE caixacont SET data = ptbr_data(data)
WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'caixacont2.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM caixacont2 WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) IS NULL ORDER BY rowid;
UPDATE caixacont2 SET data = ptbr_data(data)
WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'missao.vencimento, linha ' || CAST(rowid AS TEXT) || ': "' || vencimento || '" não é uma data; ficou como estava.'
FROM missao WHERE vencimento IS NOT NULL AND NOT (vencimento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(vencimento) IS NULL ORDER BY rowid;
UPDATE missao SET vencimento = ptbr_data(vencimento)
WHERE vencimento IS NOT NULL AND NOT (vencimento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(vencimento) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'itens2.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM itens2 WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) IS NULL ORDER BY rowid;
UPDATE itens2 SET data = ptbr_data(data)
WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) <> '';

INSERT INTO orvela_notas (texto)
SELECT 'pedido1.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM pedido1 WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) IS NULL ORDER BY rowid;
UPDATE pedido1 SET data = ptbr_data(data)
WHERE data IS NOT NULL AND NOT (data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND ptbr_data(data) <> '';
