-- Ctrl+End in a grid counts the rows its list selects before it goes to the last one. The counts of the
-- grids a large headquarters fills read an index narrow enough to be read whole at once, not the table: the
-- payables by kind (a kind that contains the text), the members by the user who saved them, and the scheduled
-- payments of the daily cash screen (unpaid payables due in a period), which that index also gives in their
-- order, page after page.
CREATE INDEX pagar_tipo ON pagar (Tipo);
CREATE INDEX pagar_programados ON pagar (tipoID, pago, vencimento);
CREATE INDEX membros_usuario ON membros (usuario);
