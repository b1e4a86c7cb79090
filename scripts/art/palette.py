"""The colours of the project's artwork, as RGBA tuples, in one place.

PRIMARY is the brand colour, the theme's `primary` in tailwind.config.js.
"""

PRIMARY = (0xFE, 0x86, 0x55, 0xFF)  # #FE8655
WHITE = (0xFF, 0xFF, 0xFF, 0xFF)
TRANSPARENT = (0, 0, 0, 0)

# The drum (drum.py).
WOOD = (139, 78, 40, 255)
WOOD_DARK = (96, 52, 26, 255)
HIDE = (236, 214, 178, 255)
HIDE_EDGE = (190, 160, 120, 255)
LACE = (60, 36, 20, 255)

# The introduction's header pattern (onboarding.py).
BROWN_DARK = (74, 43, 28, 255)
BROWN = (122, 72, 44, 255)
PEACH = (250, 214, 186, 255)
PEACH_LIGHT = (253, 235, 220, 255)
TAN = (214, 158, 118, 255)

# The frame's pictures (frame.py).
GRADIENT_TOP = (255, 196, 160)
GRADIENT_BOTTOM = (190, 232, 200)
PATTERN_TINT = (255, 255, 255, 120)
CARD = (255, 246, 241, 255)
CARD_PATTERN = (253, 226, 214, 255)
