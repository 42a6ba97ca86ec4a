#include "QIVRepository.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "QIVRepositoryPublication.h"
#include "QIVRepositorySchema.h"
#include "ScratchRepository.h"

namespace {

using QIVRepositoryTest = RepositoryEngineTest;

const char* const kInjected = "W1'); DROP TABLE fastener;--";

QIVPublishedFeature Fastener(const std::string& name, double x) {
  QIVPublishedFeature feature;
  feature.kind = "fastener";
  feature.name = name;
  feature.fastener = true;
  feature.design = QIVPosition{x, 2, 3, 0, 0, 90};
  feature.manufacturing = QIVPosition{x + 1, 2, 3, 0, 0, 90};
  return feature;
}

QIVPublicationRequest SampleRequest() {
  QIVPublicationRequest request;
  request.features = {Fastener("W0001", 10), Fastener(kInjected, 20)};
  request.features[1].attributes = {{"type", QIVVariant("spot weld")}, {"sheets", QIVVariant(3)},
                                    {"thickness", QIVVariant(1.25)}, {kInjected, QIVVariant(kInjected)}};
  QIVPublishedFeature locator;
  locator.kind = "locating feature";
  locator.name = "L1";
  request.features.push_back(locator);
  request.assignments = {{0, "Process/Line/Station 10"}, {1, "Process/Line/Station 10"}, {1, "Process/Line/Station 20"}};
  return request;
}

TEST_P(QIVRepositoryTest, PublishesAndAnswersRecordsInTheOrderAsked) {
  QIVPublicationRequest request = SampleRequest();
  QIVPublicationResult first = _scratch->Open()->Publish(request);
  ASSERT_EQ(first.plmIds.size(), 3u);
  EXPECT_EQ(first.versions, (std::vector<long long>{1, 1, 0}));

  // A second document assigns the same fastener; the first sees it as
  // assigned outside.
  QIVPublicationRequest other;
  other.features = {Fastener(kInjected, 20)};
  other.features[0].plmId = first.plmIds[1];
  other.assignments = {{0, "Process/Other line/Station 5"}};
  std::unique_ptr<QIVRepository> repository = _scratch->Open();
  QIVPublicationResult second = repository->Publish(other);
  EXPECT_EQ(second.versions[0], 2);
  EXPECT_NE(second.documentId, first.documentId);

  std::vector<QIVFastenerRecord> records =
      repository->GetFasteners({first.plmIds[1], "PLM-unknown", first.plmIds[0], first.plmIds[1]});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, kInjected);
  EXPECT_EQ(records[0].publishedBy, second.documentId);
  EXPECT_EQ(records[1].name, "W0001");
  ASSERT_TRUE(records[1].saved);
  EXPECT_EQ((*records[1].saved)[0], 11);
  EXPECT_EQ(records[2].plmId, first.plmIds[1]);

  std::vector<std::optional<QIVAttributes>> attributes =
      repository->GetAttributes({first.plmIds[2], "PLM-unknown", first.plmIds[1]}, {});
  ASSERT_EQ(attributes.size(), 3u);
  EXPECT_TRUE(attributes[0] && attributes[0]->empty());
  EXPECT_FALSE(attributes[1]);
  // The second publication gave the fastener no attributes.
  EXPECT_TRUE(attributes[2] && attributes[2]->empty());
  request.documentId = first.documentId;
  for (std::size_t i = 0; i < 3; ++i) request.features[i].plmId = first.plmIds[i];
  EXPECT_EQ(repository->Publish(request).versions, (std::vector<long long>{2, 3, 0}));
  attributes = repository->GetAttributes({first.plmIds[1]}, {"sheets", "thickness", "type", kInjected});
  EXPECT_EQ((*attributes[0]), (QIVAttributes{{"sheets", QIVVariant(3)}, {"thickness", QIVVariant(1.25)},
                                             {"type", QIVVariant("spot weld")}, {kInjected, QIVVariant(kInjected)}}));

  std::vector<QIVAssignmentRecord> outside = repository->GetAssignmentsOutside(first.documentId);
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0].activityPath, "Process/Other line/Station 5");
  EXPECT_EQ(repository->GetAssignmentsOutside(second.documentId).size(), 3u);

  QIVRepository::Counts counts = repository->GetCounts();
  EXPECT_EQ(counts.fasteners, 2);
  EXPECT_EQ(counts.features, 3);
  EXPECT_EQ(counts.assignments, 4);
  EXPECT_EQ(counts.documents, 2);
}

TEST_P(QIVRepositoryTest, ReplacesTheLibraryWhole) {
  QIVLibraryContents library;
  library.plantTypes = {{"Resource", ""}, {"Robot", "Resource"}, {kInjected, "Robot"}};
  library.plantTypeSetMaster = "Resource";
  library.plantTypeSetChildren = {"Robot", kInjected};
  library.resources = {{"R1", kInjected}};
  library.templates = {{"Framing", {{"S1", "BIWActivityStation", 1.5e5, 2.5, 0.5, "R1"}, {"S0", "Manual", 0, 0, 0, ""}}},
                       {"Alpha", {}}};
  std::unique_ptr<QIVRepository> repository = _scratch->Open();
  repository->ReplaceLibrary(library);
  repository->ReplaceLibrary(library);
  QIVLibraryContents read = repository->GetLibrary();
  EXPECT_EQ(read.plantTypes.size(), 3u);
  EXPECT_EQ(read.plantTypeSetChildren, library.plantTypeSetChildren);
  ASSERT_EQ(read.templates.size(), 2u);
  EXPECT_EQ(read.templates[0].name, "Framing");
  ASSERT_EQ(read.templates[0].stations.size(), 2u);
  EXPECT_EQ(read.templates[0].stations[0].usesPlant, "R1");
  EXPECT_EQ(read.templates[0].stations[0].estimatedInvestmentCost, 1.5e5);
  EXPECT_EQ(read.templates[0].stations[1].name, "S0");
  EXPECT_EQ(repository->GetCounts().stations, 2);
}

TEST_P(QIVRepositoryTest, MigratesAnOlderSchemaAndRefusesANewerOne) {
  {
    std::unique_ptr<QIVRepository> empty = _scratch->Open();
    // Back to an empty place, then build version 1 with one fastener.
    for (const char* table : {"feature_attribute", "feature", "fastener", "assignment", "plm_counter",
                              "library_station", "library_template", "library_resource", "library_plant_type_set",
                              "library_plant_type", "repository_schema"})
      empty->Connection().Run(std::string("DROP TABLE ") + table);
    QIVRepositorySchema::Migrate(empty->Connection(), 1);
    EXPECT_EQ(empty->SchemaVersion(), 1);
    empty->Connection().Run("INSERT INTO fastener (plm_id, name, version) VALUES ('PLM-7', 'W7', 4)");
  }
  std::unique_ptr<QIVRepository> migrated = _scratch->Open();
  EXPECT_EQ(migrated->SchemaVersion(), QIVRepositorySchema::CurrentVersion);
  std::vector<QIVFastenerRecord> records = migrated->GetFasteners({"PLM-7"});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].version, 4);
  EXPECT_TRUE(migrated->GetAttributes({"PLM-7"}, {})[0].has_value());

  migrated->Connection().Run("UPDATE repository_schema SET version = 99");
  try {
    _scratch->Open();
    FAIL() << "a newer repository was opened";
  } catch (const QIVSqlError& error) {
    EXPECT_EQ(error.GetKind(), QIVSqlError::Kind::Schema);
    EXPECT_STREQ(error.what(), "the repository has schema version 99, newer than this biwplan reads (2); use a newer biwplan");
  }
  EXPECT_EQ(migrated->GetFasteners({"PLM-7"}).size(), 1u);
}

TEST_P(QIVRepositoryTest, OfTwoConcurrentPublishersOneMeetsAConflictAndItsRetryWorks) {
  QIVPublicationResult base = _scratch->Open()->Publish(SampleRequest());
  // Two planners publish their copies of the document, moved apart.
  QIVPublicationRequest copies[2] = {SampleRequest(), SampleRequest()};
  for (int planner = 0; planner < 2; ++planner) {
    copies[planner].documentId = base.documentId;
    for (std::size_t i = 0; i < base.plmIds.size(); ++i) {
      copies[planner].features[i].plmId = base.plmIds[i];
      if (copies[planner].features[i].manufacturing) (*copies[planner].features[i].manufacturing)[1] = 100 + planner;
    }
  }
  std::barrier bothRead(2);
  std::string conflicts[2];
  auto publish = [&](int planner) {
    std::unique_ptr<QIVRepository> repository = _scratch->Open();
    QIVRepositoryPublication publication(*repository, copies[planner]);
    publication.Read();
    bothRead.arrive_and_wait();
    try {
      publication.Write();
    } catch (const QIVSqlError& error) {
      if (error.GetKind() == QIVSqlError::Kind::Conflict) conflicts[planner] = error.what();
    }
  };
  std::thread first(publish, 0), second(publish, 1);
  first.join();
  second.join();
  ASSERT_NE(conflicts[0].empty(), conflicts[1].empty()) << conflicts[0] << " / " << conflicts[1];
  const int loser = conflicts[0].empty() ? 1 : 0;
  EXPECT_EQ(conflicts[loser], "fastener \"W0001\" (" + base.plmIds[0] +
                                  ") was published by another planner during this publication; nothing was "
                                  "written; publish again to store this document's version over it");

  std::unique_ptr<QIVRepository> repository = _scratch->Open();
  for (const QIVFastenerRecord& record : repository->GetFasteners({base.plmIds[0], base.plmIds[1]})) {
    EXPECT_EQ(record.version, 2);
    EXPECT_EQ((*record.saved)[1], 100 + (1 - loser)) << record.name;
  }
  repository->Publish(copies[loser]);
  for (const QIVFastenerRecord& record : repository->GetFasteners({base.plmIds[0], base.plmIds[1]})) {
    EXPECT_EQ(record.version, 3);
    EXPECT_EQ((*record.saved)[1], 100 + loser);
  }
  EXPECT_EQ(repository->GetCounts().assignments, 3);
}

BIWPLAN_INSTANTIATE_FOR_ENGINES(QIVRepositoryTest);

// A refusal to open is one line that names no password, however the place
// gives it (the wrong password on a live server is the repository verbs'
// test).
TEST(QIVRepositoryOpenTest, AnUnreachableServerIsOneLineWithoutThePassword) {
  try {
    QIVRepository::Open(QIVRepositoryLocation("postgresql://biwplan:secret@127.0.0.1:1/none"));
    ADD_FAILURE() << "opened";
  } catch (const QIVSqlError& error) {
    const std::string message = error.what();
    EXPECT_EQ(error.GetKind(), QIVSqlError::Kind::Unreachable);
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
  }
  EXPECT_EQ(QIVRepositoryLocation("postgresql://u@h/db?password=x&sslmode=require").Display(),
            "postgresql://u@h/db?password=***&sslmode=require");
}

}  // namespace
