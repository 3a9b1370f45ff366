/*
 * Checks Money's parsing, formatting and multiplication through data-driven QtTest slots. Each
 * _data slot fills a table of rows, and the slot of the same name fetches the row's columns by
 * name. From the rows, amounts are integer units of one ten-thousandth.
 */
#include "TestMain.h"
#include "platform/sql/Money.h"

#include <QtTest>

namespace tst_money {

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        // Units are ten-thousandths: 1500 becomes 15000000 and 12.5 becomes 125000.
        QTest::newRow("whole") << "1500" << true << Q_INT64_C(15000000);
        QTest::newRow("decimals") << "12.5" << true << Q_INT64_C(125000);
        QTest::newRow("thousands") << "1,234.56" << true << Q_INT64_C(12345600);
        QTest::newRow("negative") << "-0.0001" << true << Q_INT64_C(-1);
        // 0.00005 is half a unit, and parsing rounds it up to 1.
        QTest::newRow("rounds fifth decimal") << "0.00005" << true << Q_INT64_C(1);
        QTest::newRow("leading point") << ".75" << true << Q_INT64_C(7500);
        QTest::newRow("blanks") << "  42  " << true << Q_INT64_C(420000);
        QTest::newRow("empty") << "" << false << Q_INT64_C(0);
        QTest::newRow("letters") << "12a" << false << Q_INT64_C(0);
        // A comma is dropped wherever it sits, so 12,5 reads as 125, which is 1250000 units and
        // not 12.5.
        QTest::newRow("comma separates thousands") << "12,5" << true << Q_INT64_C(1250000);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const auto amount = Money::parse(text);
        // Invalid rows carry 0 units only to fill the column, because units are compared only when
        // the text parses.
        QCOMPARE(amount.has_value(), valid);
        if (valid)
            QCOMPARE(amount->units(), units);
    }

    void format_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // 12345678 units is 1234.5678, which gives 1234.57 at two places.
        QTest::newRow("two places") << Q_INT64_C(12345678) << 2 << "1234.57";
        QTest::newRow("four places") << Q_INT64_C(-5) << 4 << "-0.0005";
        // -12350 units is -1.2350, and the half goes away from zero to -1.24. At no places, 25000
        // (2.5) gives 3 the same way.
        QTest::newRow("negative rounds away") << Q_INT64_C(-12350) << 2 << "-1.24";
        // -0.0001 rounds to zero at two places and prints with no minus sign.
        QTest::newRow("tiny negative is zero") << Q_INT64_C(-1) << 2 << "0.00";
        QTest::newRow("none") << Q_INT64_C(25000) << 0 << "3";
    }
    void format()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(Money::fromUnits(units).toString(decimals), text);
    }

    // Rates: exact products, rounded half to even at the fourth decimal.
    void times_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("product");
        QTest::newRow("half of a rate") << "1500" << "0.5" << "750.0000";
        QTest::newRow("a third, no drift") << "0.1" << "3" << "0.3000";
        QTest::newRow("half rounds to even, down") << "0.0001" << "0.5" << "0.0000";
        QTest::newRow("half rounds to even, up") << "0.0003" << "0.5" << "0.0002";
        QTest::newRow("above half rounds up") << "0.0001" << "0.5001" << "0.0001";
        QTest::newRow("negative half to even") << "-0.0003" << "0.5" << "-0.0002";
        // The amount's 922337203685477 units times 15000 gives 13835058055282155000, which is
        // beyond qint64. Divided by 10000 that is ...215.5, and half to even makes it ...216.
        QTest::newRow("large amount") << "92233720368.5477" << "1.5" << "138350580552.8216";
    }
    void times()
    {
        QFETCH(QString, amount);
        QFETCH(QString, factor);
        QFETCH(QString, product);
        QCOMPARE(Money::parse(amount)->times(*Money::parse(factor)).toString(4), product);
    }
};

} // namespace tst_money

KORVIS_TEST_APPLESS_MAIN(tst_money::TestMoney)
#include "tst_money.moc"
