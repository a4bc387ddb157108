local t = os.clock()
local n = 300
local a, b, c = {}, {}, {}
for i = 0, n - 1 do
  a[i], b[i], c[i] = {}, {}, {}
  for j = 0, n - 1 do
    a[i][j] = (i + j) % 7 + 0.5
    b[i][j] = (i * j) % 5 - 1.5
  end
end
for i = 0, n - 1 do
  local ai, ci = a[i], c[i]
  for j = 0, n - 1 do
    local s = 0.0
    for k = 0, n - 1 do
      s = s + ai[k] * b[k][j]
    end
    ci[j] = s
  end
end
print(os.clock() - t)
