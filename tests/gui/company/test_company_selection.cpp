#include "data/db/ServerAddress.h"
#include "gui/company/WS0010_CompanySelection.h"
#include "gui/company/WS0020_CompanyData.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
struct Fixture {
    ScreenEnvironment env;
    QMainWindow main;
    TWS0010* sel;
    Fixture() {
        env.setToday(QDate(2026, 12, 8));
        env.openDatabases();
        sel = new TWS0010(&main);
    }
    // The selection as a project command leaves it, for the given year.
    void show(ProjectCommand command, int year) {
        sel->prepare(command);
        combo()->setCurrentIndex(combo()->findText(QString::number(year)));
    }
    QComboBox* combo() const { return Control<QComboBox>(*sel, QStringLiteral("cmbNendo")); }
    QTableWidget* grid() const {
        return Control<QTableWidget>(*sel, QStringLiteral("StringGrid1"));
    }
    void click(const char* name) const {
        Control<QPushButton>(*sel, QString::fromLatin1(name))->click();
    }
    QString dataText(const char* name) const {
        return Control<QLineEdit>(*sel->companyData(), QString::fromLatin1(name))->text();
    }
};
} // namespace

class TestCompanySelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newCodeIsOneMoreThanTheHighestOfAnyYear() {
        Fixture f;
        f.env.exec(TDM::ACN1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA) VALUES (41, "
                                             "2020, 'old'), (7, 2024, 'b')"));
        f.show(ProjectCommand::New, 2024);
        QCOMPARE(f.grid()->item(0, 1)->text(), QStringLiteral("7"));
        QCOMPARE(f.sel->listCode(), 0); // register mode takes no row
        f.click("btnAdd");
        QVERIFY(f.sel->madeSelection());
        QCOMPARE(f.dataText("txtCorpID"), QStringLiteral("42"));
        QCOMPARE(f.dataText("txtNendo"), QStringLiteral("2024"));
        QVERIFY(f.sel->companyData()->isVisible());
        f.sel->companyData()->hide();
        VERIFY_MESSAGES(f.env.messages);
    }

    // The path column names where the data lives: the data folder, or the server with the
    // password its address may carry hidden, in whichever form it was given.
    void pathColumnNamesWhereTheDataLives() {
        Fixture f;
        f.show(ProjectCommand::Open, 2023);
        QCOMPARE(f.grid()->item(0, 3)->text(), f.env.dataDir());
        const QList<std::pair<QString, QString>> servers = {
            {QStringLiteral("postgresql://jinji:himitsu@db.example:5432/tesvane"),
             QStringLiteral("postgresql://jinji:***@db.example:5432/tesvane")},
            {QStringLiteral("postgresql://jinji@db.example/tesvane?password=himitsu"),
             QStringLiteral("postgresql://jinji@db.example/tesvane?password=***")},
            {QStringLiteral("postgresql://jinji@/tesvane?host=/run/pg&password=himitsu&port=5433"),
             QStringLiteral("postgresql://jinji@/tesvane?host=/run/pg&password=***&port=5433")},
            {QStringLiteral("postgresql://jinji@db.example/tesvane?p%61ssword=hi%6Ditsu"),
             QStringLiteral("postgresql://jinji@db.example/tesvane?p%61ssword=***")},
            {QStringLiteral("postgresql://jinji@db.example:5432/tesvane"),
             QStringLiteral("postgresql://jinji@db.example:5432/tesvane")},
        };
        for (const auto& [url, shown] : servers) {
            SetServerUrl(url);
            f.show(ProjectCommand::Open, 2023);
            SetServerUrl(QString());
            QCOMPARE(f.grid()->item(0, 3)->text(), shown);
        }
    }

    void emptyYearShowsOneEmptyRowAndRefusesChoosing() {
        Fixture f;
        f.show(ProjectCommand::Open, 2010);
        QCOMPARE(f.grid()->rowCount(), 1);
        QCOMPARE(f.grid()->item(0, 1)->text(), QString());
        f.env.messages.expect(QStringLiteral("企業コードが選択されていません。"));
        f.click("btnAdd");
        QVERIFY(!Project::current()->isOpen());
        // Delete works on an empty list: the company data screen shows code 0.
        f.show(ProjectCommand::Delete, 2010);
        f.click("btnDlt");
        QCOMPARE(f.dataText("txtCorpID"), QStringLiteral("0"));
        f.sel->companyData()->hide();
        VERIFY_MESSAGES(f.env.messages);
    }

    void clicksOnHeadingOrNumberColumnChangeNothing() {
        Fixture f;
        f.env.exec(TDM::ACN1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA) VALUES (3, "
                                             "2023, 'x')"));
        f.show(ProjectCommand::Open, 2023);
        QCOMPARE(f.grid()->rowCount(), 2);
        QCOMPARE(f.sel->listCode(), 1); // row 1 taken when the list is filled
        f.sel->StringGrid1Click(2, 0);
        QCOMPARE(f.sel->listCode(), 1);
        QCOMPARE(f.sel->currentRow(), 1);
        f.sel->StringGrid1Click(0, 2);
        QCOMPARE(f.sel->listCode(), 1);
        f.sel->StringGrid1Click(2, 2);
        QCOMPARE(f.sel->listCode(), 3);
        QCOMPARE(Control<QLineEdit>(*f.sel, QStringLiteral("Edit2"))->text(), QStringLiteral("x"));
        QCOMPARE(f.sel->currentRow(), 2);
        VERIFY_MESSAGES(f.env.messages);
    }

    void typedYearOutsideTheListDisablesTheButtons() {
        Fixture f;
        f.show(ProjectCommand::Open, 2023);
        f.combo()->setEditText(QStringLiteral("1999"));
        QCOMPARE(f.sel->year(), 0);
        f.click("btnAdd"); // nothing happens, no message
        QVERIFY(!Project::current()->isOpen());
        f.combo()->setEditText(QStringLiteral("2023"));
        QCOMPARE(f.sel->year(), 2023);
        VERIFY_MESSAGES(f.env.messages);
    }

    void choosingOpensTheCompanyInTheProject() {
        Fixture f;
        f.show(ProjectCommand::Open, 2023);
        QSignalSpy opened(Project::current(), &Project::companyOpened);
        f.click("btnAdd");
        QCOMPARE(opened.count(), 1);
        QVERIFY(f.sel->madeSelection());
        QCOMPARE(Project::current()->companyYear(), (CompanyYear{1, 2023}));
        QCOMPARE(Project::current()->caption(),
                 QStringLiteral("【　2023 年度  :  サンプル企業　】 Tesvane賃金"));
        // A new showing starts without a selection made.
        f.show(ProjectCommand::Open, 2023);
        QVERIFY(!f.sel->madeSelection());
        VERIFY_MESSAGES(f.env.messages);
    }

    void missingSettingsRowRefusesToOpen() {
        Fixture f;
        f.env.exec(TDM::ACN1, QStringLiteral("INSERT INTO MKIGYOU1 (KCO, NENDO, KNA) VALUES (8, "
                                             "2025, 'no settings')"));
        f.show(ProjectCommand::Open, 2025);
        f.env.messages.expect(QStringLiteral("企業マスターが存在しません。"));
        f.click("btnAdd");
        QVERIFY(!Project::current()->isOpen());
        // The attempt counts as a selection: closing keeps the Open state.
        QVERIFY(f.sel->madeSelection());
        VERIFY_MESSAGES(f.env.messages);
    }
};

QTEST_MAIN(TestCompanySelection)
#include "test_company_selection.moc"
