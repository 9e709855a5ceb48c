-- The cash-book grid's filters and orders: lines by history, by congregation and period, and by
-- amount in or out read as numbers.
CREATE INDEX caixa_historico ON caixa (historico);
CREATE INDEX caixa_codcong_data ON caixa (codcong, data);
CREATE INDEX caixa_entrada_num ON caixa (COALESCE(ptbr_num(entrada), 0));
CREATE INDEX caixa_saida_num ON caixa (COALESCE(ptbr_num(saida), 0));
