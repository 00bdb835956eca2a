// What the inventory's step (inventory.cpp) and its shop (shop.cpp) share.
#pragma once
#include <string>

namespace eng { class Node; }
class Item;

// A tap on a control whose own layer and that layer's parent are shown, so controls
// of hidden tabs never answer.
bool invTap(eng::Node* node);
// Fills the item panel (element, header, name, price, stat row) from item.
void showItemDetails(const Item* item, int price);
Item*& heroSlot(int slot);  // the current hero's equipment slot
// The slot an item of that category goes into: ring, armor, pet, else weapon.
int equipSlotOf(int category);

// Shop tab, sell button and the two answers of their boxes.
void doShop();
void doSellButton();
void buySelectedItem();
void sellSelectedItem();
