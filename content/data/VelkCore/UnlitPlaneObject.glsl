// The standard shader, under the name by which EnemyShaderSelect knows the hulls that it may recolour.
