#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BiwplanCli.h"
#include "BiwplanSample.h"
#include "BiwplanVerbs.h"
#include "QIVFrmEditor.h"
#include "QIVIPLMObject.h"
#include "ScratchRepository.h"
#include "ZELFastenerServices.h"

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Biwplan(std::vector<std::string> arguments) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = BiwplanRun(arguments);
  return {status, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
}

class RepositoryVerbsTest : public RepositoryEngineTest {
 protected:
  void SetUp() override {
    RepositoryEngineTest::SetUp();
    if (IsSkipped()) return;
    _folder = std::filesystem::temp_directory_path() / ("biwplan-repo-verbs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder);
    _document = (_folder / "underbody.json").string();
    BiwplanSession session;
    session.OpenNew(_document);
    std::string error;
    ASSERT_TRUE(BiwplanSample::Build(session.Document(), error)) << error;
    ASSERT_TRUE(BiwplanSave(session));
  }
  void TearDown() override { std::filesystem::remove_all(_folder); }

  Outcome Repo(const std::string& verb, std::vector<std::string> more = {}) {
    more.insert(more.begin(), {"repo", verb, "--repository", _scratch->Location()});
    return Biwplan(more);
  }

  std::filesystem::path _folder;
  std::string _document;
};

TEST_P(RepositoryVerbsTest, PublishesTheSampleWithItsLibraryAndExportsIt) {
  EXPECT_EQ(Repo("init").status, BiwplanExit::Ok);
  Outcome imported = Repo("import-library", {BiwplanSample::ExamplesDirectory() + "/plant-library.json"});
  EXPECT_EQ(imported.status, BiwplanExit::Ok) << imported.err;
  EXPECT_NE(imported.out.find("imported 2 templates (5 stations), 4 resources and 6 plant types"), std::string::npos);
  Outcome welds = Biwplan({"import-welds", _document, BiwplanSample::ExamplesDirectory() + "/underbody_welds.txt"});
  ASSERT_EQ(welds.status, BiwplanExit::Ok) << welds.err;

  Outcome published = Repo("publish", {_document});
  ASSERT_EQ(published.status, BiwplanExit::Ok) << published.err;
  EXPECT_NE(published.out.find(": 39 fasteners, 15 locators and clamping points"), std::string::npos) << published.out;
  EXPECT_EQ(published.out.find("biwplan-test"), std::string::npos);
  {
    BiwplanSession session;
    std::string error;
    ASSERT_TRUE(session.Open(_document, error)) << error;
    QIVListValQIVBaseUnknown_var fasteners;
    ZELFastenerServices::GetListOfAllPointFasteners(QIVBaseUnknown_var(session.Document()), fasteners);
    ASSERT_FALSE(fasteners.IsEmpty());
    EXPECT_EQ(QIVIPLMObject_var(fasteners[1])->GetPLMID().str().rfind("PLM-", 0), 0u);
  }
  EXPECT_EQ(Repo("publish", {_document}).status, BiwplanExit::Ok);
  Outcome status = Repo("status");
  EXPECT_NE(status.out.find("fasteners:      39\n"), std::string::npos) << status.out;

  const std::string exported = (_folder / "export.json").string();
  ASSERT_EQ(Repo("export", {exported}).status, BiwplanExit::Ok);
  nlohmann::json json = nlohmann::json::parse(std::ifstream(exported));
  EXPECT_EQ(json["fasteners"].size(), 39u);
  EXPECT_EQ(json["fasteners"][0]["version"], 2);
  EXPECT_EQ(json["library"]["templates"][1]["stations"].size(), 3u);
}

TEST_P(RepositoryVerbsTest, ARefusedLibraryFileChangesNothing) {
  const std::string bad = (_folder / "bad.json").string();
  std::ofstream(bad) << "{\"templates\": [\n{\"name\": \"T\", \"stations\": [{\"name\": \"S\"}]}]}";
  Repo("import-library", {BiwplanSample::ExamplesDirectory() + "/plant-library.json"});
  Outcome refused = Repo("import-library", {bad});
  EXPECT_EQ(refused.status, BiwplanExit::Failed);
  EXPECT_EQ(refused.err, "biwplan: " + bad + ":2: \"_stationtype\" is missing\n");
  EXPECT_EQ(_scratch->Open()->GetCounts().templates, 2);
}

BIWPLAN_INSTANTIATE_FOR_ENGINES(RepositoryVerbsTest);

TEST(RepositoryVerbsOpenTest, AnUnreachableRepositoryIsOneLineAndExitOne) {
  ScratchRepository server("PostgreSQL");
  std::vector<std::string> places = {"/proc/biwplan/none/repository.sqlite",
                                     "postgresql://biwplan:secret@127.0.0.1:1/plant"};
  if (server.Available()) {
    std::string wrong = server.Location();
    places.push_back(wrong.replace(wrong.find("biwplan-test"), 12, "secret"));
  }
  for (const std::string& place : places) {
    Outcome outcome = Biwplan({"repo", "status", "--repository", place});
    EXPECT_EQ(outcome.status, BiwplanExit::Failed) << place;
    EXPECT_EQ(outcome.err.rfind("biwplan: cannot open the repository ", 0), 0u) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(outcome.err.find("secret"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}

}  // namespace
