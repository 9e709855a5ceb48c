#pragma once
#include "platform/ui/screen.h"
#include <QVariant>

class QLabel;
class QPushButton;
class QTableView;

namespace orv {

// The member history: a name search, the chosen member's photo, and the history sheet.
class FrmHistoricoMembros : public Screen {
    Q_OBJECT
public:
    FrmHistoricoMembros();
    void pesquisar();    // cmdOK, Enter
    void novaPesquisa(); // cmdnovo
    void escolher(int row);
    // The photo of the chosen member from a picture file ("Inserir Foto").
    void AbreFoto();
    void imprimirFicha();    // cmdimprimir
    void formularioBranco(); // Command2

    // Picture files larger than this are refused.
    static constexpr qint64 kMaiorFoto = 5 * 1024 * 1024;

    QLabel* OLE1;
    QLabel* TXTREGISTRO;
    QLabel* txtficha;
    QLabel* TXTNOME;
    QLabel* txtobs;
    QLineEdit* txtlocaliza;
    QPushButton* cmdOK;
    QPushButton* cmdnovo;
    QPushButton* Command1;
    QPushButton* cmdimprimir;
    QPushButton* Command2;
    QTableView* DBGrid1;

protected:
    void load() override;

private:
    void listar(bool porNome);
    void mostrarFoto(const QByteArray& foto);
    QByteArray fotoAgora(); // the chosen member's stored photo
    QVariant m_membro;      // rowid of the chosen member
    QString m_sistema;      // its record number, which its sheet is printed by
    QByteArray m_foto;      // its photo as the box shows it
};

} // namespace orv
