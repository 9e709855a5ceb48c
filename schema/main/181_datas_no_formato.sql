-- Dates that older or imported rows keep in another form ("20/12/2026", "20122026", "2026/12/20 10:30")
-- are brought to the program's own, the same day as an ISO date, in every column that the lists, searches
-- and reports select by a period: each row is then counted in the period of the day its box shows. A text
-- that names no day ("31/02/2026", "12/05/19__", a free text) is kept as it is stored, as the boxes show it,
-- and named in the notes for someone to mend. A text that stands for no date is kept without a note: nothing,
-- "__/__/____", ".", "0", "00/00/0000" (zeros and a mask's marks alone).
--
-- Each table is read once for the rows whose dates are not all in the program's form (nao_iso, through the
-- date's own index where the table has one date); those rows alone are rewritten, every date of a row by one
-- statement, and then looked at for the notes. Where they are many (10,000 and a tenth of the table or more),
-- the indexes of the dates are made anew after the rewrite rather than kept up row by row, ten times the work.
-- A row is named by its number: the rowid, or the key that stands for it (Lanc's NumLanc, caixa's cod, itens2's
-- orcamentoid), which the server's index finds.
CREATE TABLE orvela_notas (texto TEXT NOT NULL) STRICT;
CREATE TABLE orvela_linhas (linha INTEGER NOT NULL) STRICT;

-- pagar
INSERT INTO orvela_linhas (linha) SELECT rowid FROM pagar WHERE nao_iso(vencimento, vencimentorel, pagamento, datahora);
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM pagar)
DROP INDEX pagar_vencimento;
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM pagar)
DROP INDEX pagar_tipoid_vencimento;
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM pagar)
DROP INDEX pagar_programados;
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM pagar)
DROP INDEX pagar_vencimentorel;
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM pagar)
DROP INDEX pagar_tipoid_vencimentorel;
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM pagar)
DROP INDEX pagar_pagamento;
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM pagar)
DROP INDEX pagar_pagamento_data;
UPDATE pagar SET
    vencimento = CASE WHEN nao_iso(vencimento) THEN coalesce(nullif(ptbr_data(vencimento), ''), vencimento) ELSE vencimento END,
    vencimentorel = CASE WHEN nao_iso(vencimentorel) THEN coalesce(nullif(ptbr_data(vencimentorel), ''), vencimentorel) ELSE vencimentorel END,
    pagamento = CASE WHEN nao_iso(pagamento) THEN coalesce(nullif(ptbr_data(pagamento), ''), pagamento) ELSE pagamento END,
    datahora = CASE WHEN nao_iso(datahora) THEN coalesce(nullif(ptbr_data(datahora), ''), datahora) ELSE datahora END
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(vencimento) AND ptbr_data(vencimento) <> ''
   OR nao_iso(vencimentorel) AND ptbr_data(vencimentorel) <> ''
   OR nao_iso(pagamento) AND ptbr_data(pagamento) <> ''
   OR nao_iso(datahora) AND ptbr_data(datahora) <> '');
CREATE INDEX IF NOT EXISTS pagar_vencimento ON pagar (vencimento);
CREATE INDEX IF NOT EXISTS pagar_tipoid_vencimento ON pagar (tipoID, vencimento);
CREATE INDEX IF NOT EXISTS pagar_programados ON pagar (tipoID, pago, vencimento);
CREATE INDEX IF NOT EXISTS pagar_vencimentorel ON pagar (vencimentorel);
CREATE INDEX IF NOT EXISTS pagar_tipoid_vencimentorel ON pagar (tipoID, vencimentorel);
CREATE INDEX IF NOT EXISTS pagar_pagamento ON pagar (pagamento);
CREATE INDEX IF NOT EXISTS pagar_pagamento_data ON pagar ((CASE WHEN pagamento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN pagamento END));
-- The rows whose dates are all in the program's form now have nothing to note.
DELETE FROM orvela_linhas
WHERE NOT (SELECT nao_iso(vencimento, vencimentorel, pagamento, datahora) FROM pagar WHERE rowid = orvela_linhas.linha);
INSERT INTO orvela_notas (texto)
SELECT texto FROM (
SELECT 1 AS k, rowid AS linha, 'pagar.vencimento, linha ' || CAST(rowid AS TEXT) || ': "' || vencimento || '" não é uma data; ficou como estava.' AS texto
FROM pagar
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(vencimento) AND vencimento GLOB '*[^0_/.: -]*' AND ptbr_data(vencimento) IS NULL
UNION ALL
SELECT 2 AS k, rowid AS linha, 'pagar.vencimentorel, linha ' || CAST(rowid AS TEXT) || ': "' || vencimentorel || '" não é uma data; ficou como estava.' AS texto
FROM pagar
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(vencimentorel) AND vencimentorel GLOB '*[^0_/.: -]*' AND ptbr_data(vencimentorel) IS NULL
UNION ALL
SELECT 3 AS k, rowid AS linha, 'pagar.pagamento, linha ' || CAST(rowid AS TEXT) || ': "' || pagamento || '" não é uma data; ficou como estava.' AS texto
FROM pagar
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(pagamento) AND pagamento GLOB '*[^0_/.: -]*' AND ptbr_data(pagamento) IS NULL
UNION ALL
SELECT 4 AS k, rowid AS linha, 'pagar.datahora, linha ' || CAST(rowid AS TEXT) || ': "' || datahora || '" não é uma data; ficou como estava.' AS texto
FROM pagar
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(datahora) AND datahora GLOB '*[^0_/.: -]*' AND ptbr_data(datahora) IS NULL
) AS notas ORDER BY k, linha;
DELETE FROM orvela_linhas;

-- CHEQUE
INSERT INTO orvela_linhas (linha) SELECT rowid FROM CHEQUE WHERE nao_iso(VENCIMENTO);
UPDATE CHEQUE SET
    VENCIMENTO = CASE WHEN nao_iso(VENCIMENTO) THEN coalesce(nullif(ptbr_data(VENCIMENTO), ''), VENCIMENTO) ELSE VENCIMENTO END
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(VENCIMENTO) AND ptbr_data(VENCIMENTO) <> '');
INSERT INTO orvela_notas (texto)
SELECT 'CHEQUE.VENCIMENTO, linha ' || CAST(rowid AS TEXT) || ': "' || VENCIMENTO || '" não é uma data; ficou como estava.'
FROM CHEQUE
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(VENCIMENTO) AND VENCIMENTO GLOB '*[^0_/.: -]*' AND ptbr_data(VENCIMENTO) IS NULL
ORDER BY rowid;
DELETE FROM orvela_linhas;

-- Lanc
INSERT INTO orvela_linhas (linha) SELECT NumLanc FROM Lanc WHERE nao_iso(datalanc);
UPDATE Lanc SET
    datalanc = CASE WHEN nao_iso(datalanc) THEN coalesce(nullif(ptbr_data(datalanc), ''), datalanc) ELSE datalanc END
WHERE NumLanc IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(datalanc) AND ptbr_data(datalanc) <> '');
INSERT INTO orvela_notas (texto)
SELECT 'Lanc.datalanc, linha ' || CAST(NumLanc AS TEXT) || ': "' || datalanc || '" não é uma data; ficou como estava.'
FROM Lanc
WHERE NumLanc IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(datalanc) AND datalanc GLOB '*[^0_/.: -]*' AND ptbr_data(datalanc) IS NULL
ORDER BY NumLanc;
DELETE FROM orvela_linhas;

-- caixa
INSERT INTO orvela_linhas (linha) SELECT cod FROM caixa WHERE nao_iso(data, data2, datahora);
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM caixa)
DROP INDEX caixa_codcong_data;
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM caixa)
DROP INDEX caixa_data_cod;
-- The server's ledger index is its own (162_razao_caixa_servidor.pg.sql): kept up as it goes there.
-- se: SELECT 1 WHERE (SELECT count(*) FROM orvela_linhas) >= 10000
--     AND (SELECT count(*) FROM orvela_linhas) * 10 >= (SELECT count(*) FROM caixa)
--     AND NOT EXISTS (SELECT 1 FROM orvela_migracao WHERE nome = '162_razao_caixa_servidor.pg.sql')
DROP INDEX caixa_razao;
UPDATE caixa SET
    data = CASE WHEN nao_iso(data) THEN coalesce(nullif(ptbr_data(data), ''), data) ELSE data END,
    data2 = CASE WHEN nao_iso(data2) THEN coalesce(nullif(ptbr_data(data2), ''), data2) ELSE data2 END,
    datahora = CASE WHEN nao_iso(datahora) THEN coalesce(nullif(ptbr_data(datahora), ''), datahora) ELSE datahora END
WHERE cod IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(data) AND ptbr_data(data) <> ''
   OR nao_iso(data2) AND ptbr_data(data2) <> ''
   OR nao_iso(datahora) AND ptbr_data(datahora) <> '');
CREATE INDEX IF NOT EXISTS caixa_codcong_data ON caixa (codcong, data);
CREATE INDEX IF NOT EXISTS caixa_data_cod ON caixa (data, cod);
CREATE INDEX IF NOT EXISTS caixa_razao ON caixa ((COALESCE(conta, '') || ' - ' || COALESCE(descricao2, '')), conta, data, cod);
-- The rows whose dates are all in the program's form now have nothing to note.
DELETE FROM orvela_linhas
WHERE NOT (SELECT nao_iso(data, data2, datahora) FROM caixa WHERE cod = orvela_linhas.linha);
INSERT INTO orvela_notas (texto)
SELECT texto FROM (
SELECT 1 AS k, cod AS linha, 'caixa.data, linha ' || CAST(cod AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.' AS texto
FROM caixa
WHERE cod IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(data) AND data GLOB '*[^0_/.: -]*' AND ptbr_data(data) IS NULL
UNION ALL
SELECT 2 AS k, cod AS linha, 'caixa.data2, linha ' || CAST(cod AS TEXT) || ': "' || data2 || '" não é uma data; ficou como estava.' AS texto
FROM caixa
WHERE cod IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(data2) AND data2 GLOB '*[^0_/.: -]*' AND ptbr_data(data2) IS NULL
UNION ALL
SELECT 3 AS k, cod AS linha, 'caixa.datahora, linha ' || CAST(cod AS TEXT) || ': "' || datahora || '" não é uma data; ficou como estava.' AS texto
FROM caixa
WHERE cod IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(datahora) AND datahora GLOB '*[^0_/.: -]*' AND ptbr_data(datahora) IS NULL
) AS notas ORDER BY k, linha;
DELETE FROM orvela_linhas;

-- caixacont
INSERT INTO orvela_linhas (linha) SELECT rowid FROM caixacont WHERE nao_iso(data);
UPDATE caixacont SET
    data = CASE WHEN nao_iso(data) THEN coalesce(nullif(ptbr_data(data), ''), data) ELSE data END
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(data) AND ptbr_data(data) <> '');
INSERT INTO orvela_notas (texto)
SELECT 'caixacont.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM caixacont
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(data) AND data GLOB '*[^0_/.: -]*' AND ptbr_data(data) IS NULL
ORDER BY rowid;
DELETE FROM orvela_linhas;

-- caixacont2
INSERT INTO orvela_linhas (linha) SELECT rowid FROM caixacont2 WHERE nao_iso(data);
UPDATE caixacont2 SET
    data = CASE WHEN nao_iso(data) THEN coalesce(nullif(ptbr_data(data), ''), data) ELSE data END
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(data) AND ptbr_data(data) <> '');
INSERT INTO orvela_notas (texto)
SELECT 'caixacont2.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM caixacont2
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(data) AND data GLOB '*[^0_/.: -]*' AND ptbr_data(data) IS NULL
ORDER BY rowid;
DELETE FROM orvela_linhas;

-- missao
INSERT INTO orvela_linhas (linha) SELECT rowid FROM missao WHERE nao_iso(vencimento);
UPDATE missao SET
    vencimento = CASE WHEN nao_iso(vencimento) THEN coalesce(nullif(ptbr_data(vencimento), ''), vencimento) ELSE vencimento END
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(vencimento) AND ptbr_data(vencimento) <> '');
INSERT INTO orvela_notas (texto)
SELECT 'missao.vencimento, linha ' || CAST(rowid AS TEXT) || ': "' || vencimento || '" não é uma data; ficou como estava.'
FROM missao
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(vencimento) AND vencimento GLOB '*[^0_/.: -]*' AND ptbr_data(vencimento) IS NULL
ORDER BY rowid;
DELETE FROM orvela_linhas;

-- itens2
INSERT INTO orvela_linhas (linha) SELECT orcamentoid FROM itens2 WHERE nao_iso(data);
UPDATE itens2 SET
    data = CASE WHEN nao_iso(data) THEN coalesce(nullif(ptbr_data(data), ''), data) ELSE data END
WHERE orcamentoid IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(data) AND ptbr_data(data) <> '');
INSERT INTO orvela_notas (texto)
SELECT 'itens2.data, linha ' || CAST(orcamentoid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM itens2
WHERE orcamentoid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(data) AND data GLOB '*[^0_/.: -]*' AND ptbr_data(data) IS NULL
ORDER BY orcamentoid;
DELETE FROM orvela_linhas;

-- pedido1
INSERT INTO orvela_linhas (linha) SELECT rowid FROM pedido1 WHERE nao_iso(data);
UPDATE pedido1 SET
    data = CASE WHEN nao_iso(data) THEN coalesce(nullif(ptbr_data(data), ''), data) ELSE data END
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND (nao_iso(data) AND ptbr_data(data) <> '');
INSERT INTO orvela_notas (texto)
SELECT 'pedido1.data, linha ' || CAST(rowid AS TEXT) || ': "' || data || '" não é uma data; ficou como estava.'
FROM pedido1
WHERE rowid IN (SELECT linha FROM orvela_linhas)
  AND nao_iso(data) AND data GLOB '*[^0_/.: -]*' AND ptbr_data(data) IS NULL
ORDER BY rowid;
DELETE FROM orvela_linhas;

DROP TABLE orvela_linhas;
