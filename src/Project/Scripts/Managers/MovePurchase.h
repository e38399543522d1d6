#pragma once
// What buying moves after a loss costs and gives. The lose panel's texts are
// made from the same numbers, so the offer cannot say one price and charge another.
#include <string>

inline constexpr int kPurchaseCost = 100;
inline constexpr int kPurchasedMoves = 5;

// "5 more moves for 100 coins?"
inline std::string MovePurchaseOffer() {
    return std::to_string(kPurchasedMoves) + " more moves for " + std::to_string(kPurchaseCost) + " coins?";
}

// "+5 moves   100": what the buy button says, the price set apart like a price tag.
inline std::string MovePurchaseCaption() {
    return "+" + std::to_string(kPurchasedMoves) + " moves   " + std::to_string(kPurchaseCost);
}
