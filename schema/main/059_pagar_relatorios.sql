-- The payables and receivables reports select one kind's rows by their due-date range (vencimentorel)
-- and list them in that order.
CREATE INDEX pagar_tipoid_vencimentorel ON pagar (tipoID, vencimentorel);
