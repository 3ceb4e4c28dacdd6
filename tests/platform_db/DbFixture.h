#pragma once
// A "Data_Base" that adopts a test connection, for tests of the database layer.
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>
#include <memory>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = korvo::test::OpenTestDatabase();
        db = std::make_unique<korvo::TDatabase>();
        db->SetDatabaseName(QStringLiteral("Data_Base"));
        db->AdoptHandle(&conn);
    }
    void TearDown() override { db.reset(); }

    // A query on "Data_Base" with the given lines.
    std::unique_ptr<korvo::TQuery> query(const QStringList& lines) {
        auto q = std::make_unique<korvo::TQuery>();
        for (const QString& l : lines) q->SQL().Add(l);
        return q;
    }
    QString value(const QString& sql) {
        auto q = query({sql});
        q->Open();
        return q->Fields(0)->AsString();
    }

    QSqlDatabase conn;
    std::unique_ptr<korvo::TDatabase> db;
};
