-- The cash book lists its lines newest first, the line's code breaking ties, page after page from
-- where the last page ended: one index in that order serves every page on both engines, where the
-- date's index alone leaves the server to sort each day's lines.
DROP INDEX caixa_data;
CREATE INDEX caixa_data_cod ON caixa (data, cod);
