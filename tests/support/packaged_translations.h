#pragma once
// The packaged translation table, read into a reader on a scene of its own as the boot scene reads it and
// made the live reader, for tests of screens and races that show texts without running the boot scene.
// The reader goes with Unload or with this object.

#include <gtest/gtest.h>

#include <memory>

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/localisation/sentences_reader.h"

namespace test_support {

class PackagedTranslations {
public:
    PackagedTranslations() = default;
    PackagedTranslations(const PackagedTranslations&) = delete;
    PackagedTranslations& operator=(const PackagedTranslations&) = delete;
    ~PackagedTranslations() { Unload(); }

    // Reads the table and selects `language` (1 English, 2 Spanish) as the player's choice.
    game::SentencesReader& Load(int language) {
        Unload();
        scene_ = std::make_unique<engine::Scene>("Words");
        auto& reader = scene_->CreateObject("SentencesReader").AddComponent<game::SentencesReader>();
        const auto table = engine::Resources::LoadText(game::SentencesReader::RESOURCE);
        EXPECT_TRUE(table.has_value()) << "the packaged translation table could not be read";
        if (table) reader.LoadFromText(*table);
        game::SentencesReader::instance = &reader;
        reader.ChangeDefaultLanguage(language);
        return reader;
    }

    void Unload() {
        if (scene_ == nullptr) return;
        scene_.reset();
        game::SentencesReader::instance = nullptr;
    }

private:
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace test_support
