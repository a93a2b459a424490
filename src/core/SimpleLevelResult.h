// SimpleLevelResult: the outcome of one finished level, handed to the level flow; not saved.
#pragma once

namespace fm {

struct SimpleLevelResult {
    int id = 0;  // the level's SceneID
    int score = 0;
    int pickedUpCoins = 0;
    int xPGain = 0;

    SimpleLevelResult() = default;
    SimpleLevelResult(int id_p, int score_p, int pickedUpCoins_p, int xPGain_p)
        : id(id_p), score(score_p), pickedUpCoins(pickedUpCoins_p), xPGain(xPGain_p) {}
};

}  // namespace fm
