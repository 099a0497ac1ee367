/*
 * Registers the view holder of a one-line notice with Component as its base.
 */
#include "ui/widgets/session/NoticeSAComponent.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(NoticeSAComponent, Component);
