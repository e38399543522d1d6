#pragma once
// The rows a board stands in, as the terminal draws them and the keys are dealt: containers whose depths are close
// stand in one row; row 0 is the front one (nearest the camera), drawn lowest.
#include "Project/Game/BoardView.h"

#include <vector>

// For each container of `board`, in its order, the row it stands in.
std::vector<int> BoardRowOf(const std::vector<BoardContainerView>& board);
