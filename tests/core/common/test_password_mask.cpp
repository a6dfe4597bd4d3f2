#include "core/common/PasswordMask.h"

#include <QtTest>

namespace {
QStringList g_logged;
void recordLog(QtMsgType, const QMessageLogContext&, const QString& text) {
    g_logged << text;
}
} // namespace

class TestPasswordMask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordsAreHiddenWhereverTheTextCarriesThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("user and password") << "postgresql://jinji:S3cr3t@db.example:5432/tesvane"
                                           << "postgresql://jinji:***@db.example:5432/tesvane";
        QTest::newRow("postgres scheme, socket") << "postgres://u:S3cr3t@/nodb?host=/tmp"
                                                 << "postgres://u:***@/nodb?host=/tmp";
        // A password typed with a raw '@' or '/' is hidden whole.
        QTest::newRow("raw @ and /") << "postgresql://u:pa@ss/wd@host/db"
                                     << "postgresql://u:***@host/db";
        QTest::newRow("percent-encoded") << "postgresql://u:S3%40cr3t@host/db"
                                         << "postgresql://u:***@host/db";
        QTest::newRow("?password=") << "postgresql://u@host/db?password=S3cr3t&sslmode=require"
                                    << "postgresql://u@host/db?password=***&sslmode=require";
        QTest::newRow("&password=") << "postgresql://u@/db?host=/tmp&password=S3cr3t"
                                    << "postgresql://u@/db?host=/tmp&password=***";
        QTest::newRow("encoded key") << "postgresql://u@/db?host=/tmp&p%61ssword=S3%26cr3t"
                                     << "postgresql://u@/db?host=/tmp&p%61ssword=***";
        QTest::newRow("sslpassword") << "postgresql://u@h/db?sslpassword=S3cr3t"
                                     << "postgresql://u@h/db?sslpassword=***";
        // In a Japanese message the URL ends at the ideographic space or the line's end.
        QTest::newRow("in a message")
            << QStringLiteral("データベースのオープンでエラーが発生しました。　"
                              "postgresql://u:S3cr3t@h/db?password=S3cr3t　\n理由")
            << QStringLiteral("データベースのオープンでエラーが発生しました。　"
                              "postgresql://u:***@h/db?password=***　\n理由");
        QTest::newRow("two URLs") << "from postgresql://a:x1@h/d to POSTGRESQL://b:y2@h/e"
                                  << "from postgresql://a:***@h/d to POSTGRESQL://b:***@h/e";
        QTest::newRow("connection string")
            << "host='/tmp' dbname='nodb' user='u' password='S3 cr\\'3t' port='5432'"
            << "host='/tmp' dbname='nodb' user='u' password=*** port='5432'";
        QTest::newRow("connection options") << "connect_timeout=10;password=S3cr3t;sslmode=x"
                                            << "connect_timeout=10;password=***;sslmode=x";
        // Nothing else changes: a user, a port, an address without a password.
        QTest::newRow("no password") << "postgresql://u@h:5432/db?host=/tmp&port=5433"
                                     << "postgresql://u@h:5432/db?host=/tmp&port=5433";
        QTest::newRow("host and port") << "postgresql://h:5432/db"
                                       << "postgresql://h:5432/db";
        QTest::newRow("words") << "password authentication failed for user \"u\""
                               << "password authentication failed for user \"u\"";
    }
    void passwordsAreHiddenWhereverTheTextCarriesThem() {
        QFETCH(QString, text);
        QFETCH(QString, hidden);
        QCOMPARE(HidePasswords(text), hidden);
        QCOMPARE(HidePasswords(hidden), hidden);
    }

    // The driver may repeat a password it was given in words of its own.
    void aRememberedPasswordIsHiddenAnywhere() {
        const QString driver = QStringLiteral("invalid value \"Zq8-long\" near Zq8-long");
        QCOMPARE(HidePasswords(driver), driver);
        RememberPassword(QStringLiteral("Zq8-long"));
        QCOMPARE(HidePasswords(driver), QStringLiteral("invalid value \"***\" near ***"));
        // Too short to hide everywhere without cutting words; its address forms still hide it.
        RememberPassword(QStringLiteral("ta"));
        QCOMPARE(HidePasswords(QStringLiteral("data postgresql://u:ta@h/db")),
                 QStringLiteral("data postgresql://u:***@h/db"));
    }

    void theLogHidesThem() {
        qInstallMessageHandler(recordLog);
        HidePasswordsInLog();
        qWarning("SQL failed: postgresql://u:S3cr3t@h/db");
        qInstallMessageHandler(nullptr);
        QCOMPARE(g_logged, QStringList{QStringLiteral("SQL failed: postgresql://u:***@h/db")});
    }
};

QTEST_GUILESS_MAIN(TestPasswordMask)
#include "test_password_mask.moc"
