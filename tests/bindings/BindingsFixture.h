// The fixture of the script binding tests: the headless engine, the script host with the
// game's tables registered, and a way to run a Lua expression and see its results.
#pragma once

#include <string>

#include "engine/testing/EngineFixture.h"

struct lua_State;

namespace cc::testing {

// Runs `return <expression>` and shows its results as one text: the values separated by
// ", " (texts quoted with '', numbers as %.14g, booleans and nil by name), "none" for no
// value, or "error: <message>" when the call raised.
std::string evalLua(lua_State* L, const std::string& expression);

// Brings up the script host and registers the game's tables.
void startScripts();

class BindingsFixture : public eng::testing::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    lua_State* L() const;

    // evalLua in the game's interpreter.
    std::string eval(const std::string& expression);
    // Runs a chunk; the error message, or "" when it ran.
    std::string run(const std::string& chunk);

    // Puts every table of tests/data/bindings into the archive and loads the game tables
    // (the others load empty).
    void loadTables();
};

}  // namespace cc::testing
