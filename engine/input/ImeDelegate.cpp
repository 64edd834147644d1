/*
 * Routes attach, detach and the attached query to the director's dispatcher; each of them creates
 * the director if there is none.
 */
#include "engine/input/ImeDelegate.h"

#include "engine/core/Director.h"
#include "engine/input/ImeDispatcher.h"

namespace eng {

// Static, so it needs no director.
ImeDelegate::~ImeDelegate() { ImeDispatcher::forget(this); }

bool ImeDelegate::attachWithIME() { return Director::shared()->imeDispatcher()->attach(this); }

bool ImeDelegate::detachWithIME() { return Director::shared()->imeDispatcher()->detach(this); }

bool ImeDelegate::isAttachedWithIME() const { return Director::shared()->imeDispatcher()->attached() == this; }

}  // namespace eng
