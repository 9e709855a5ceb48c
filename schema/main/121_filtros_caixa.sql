-- The cash-book grid's amount filters read the lines in amount order and test each amount's text
-- as the index holds it, so that no line is read from the table unless it is shown. They replace
-- the indexes on the amount alone.
CREATE INDEX caixa_entrada_busca ON caixa (COALESCE(ptbr_num(entrada), 0), cod, entrada);
CREATE INDEX caixa_saida_busca ON caixa (COALESCE(ptbr_num(saida), 0), cod, saida);
DROP INDEX caixa_entrada_num;
DROP INDEX caixa_saida_num;
