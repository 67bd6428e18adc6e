#pragma once
// What the tests of the command-line options share: the sample layout copied
// into the test's folder as Lunch_LAYOUT.TABLOR, and an option run with what
// it writes to standard output and standard error caught.
#include "support/fixture.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

class OptionTest : public SwTest {
protected:
    QString out, err;
    QString package;

    void SetUp() override
    {
        SwTest::SetUp();
        package = tempPath("Lunch_LAYOUT.TABLOR");
        ASSERT_TRUE(QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", package));
    }

    int run(int (*option)(const QStringList&, QTextStream&, QTextStream&), const QStringList& args)
    {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        const int status = option(args, o, e);
        o.flush();
        e.flush();
        return status;
    }
};
