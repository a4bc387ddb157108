local t = os.clock()
local d = {}
for i = 0, 99999 do
  d["key" .. i] = i
end
local total = 0
for i = 0, 99999 do
  total = total + d["key" .. i]
end
print(os.clock() - t)
