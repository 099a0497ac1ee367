#pragma once

class Journey;

/// A new player's road by taps from an empty folder: the first battle, the first talent, the second stage, the first
/// chest and the first piece worn.
void LearnFirstLessons(Journey& game);
