-- On the data server alone. The analytic cash ledger reads its lines in the order SQLite reads them
-- from caixa_razao: the account with its description by its bytes (SQLite compares the joined text
-- so), then the account by the text rules, the date and the line. On the server that order is this
-- index's (the period tested on it), so that the ledger's first page reads only its own lines;
-- caixa_razao, on the raw text in the rules' collation, serves no statement there.
DROP INDEX IF EXISTS caixa_razao;
CREATE INDEX caixa_razao ON caixa (((COALESCE(conta, '') || ' - ' || COALESCE(descricao2, '')) COLLATE ucs_basic),
    sort_key(conta), data, cod);
