-- Ctrl+End in a grid counts the rows its list selects before it goes to the last one. The largest grids'
-- counts read an index a small part of the table's size, not the table: the payables whose kind contains a
-- text, the members saved by a user, and the daily cash screen's scheduled payments (unpaid payables due in
-- a period), which that index also gives in their order, page after page.
CREATE INDEX pagar_tipo ON pagar (Tipo);
CREATE INDEX pagar_programados ON pagar (tipoID, pago, vencimento);
CREATE INDEX membros_usuario ON membros (usuario);
