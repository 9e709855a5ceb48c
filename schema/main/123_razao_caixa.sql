-- The analytic cash ledger reads its lines account by account (the account with its description,
-- then the account, the date and the line): in that order from this index, so that its first page
-- is read without sorting every line of the period, and the period's test is made on the index.
CREATE INDEX caixa_razao ON caixa ((COALESCE(conta, '') || ' - ' || COALESCE(descricao2, '')), conta, data, cod);
